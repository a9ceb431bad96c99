/*
 * Serves the FileStore calls from an in-memory map of paths to contents. Each call checks the
 * path's permission record first, and every refusal carries the same failReason text.
 */
#include "platform/fake/fake_files.h"

namespace gw::fake {

FilePermissions FakeFiles::PermissionsOf(const std::string& path) const {
  const auto it = permissions.find(path);
  return it == permissions.end() ? FilePermissions{} : it->second;
}

LengthProbe FakeFiles::ProbeLength(const std::string& path) {
  const FilePermissions allowed = PermissionsOf(path);
  // A name that is not a plain file cannot be probed at all, whatever its other permissions say.
  if (!allowed.plainFile) return {LengthProbe::Found::Unreadable, 0, failReason};
  if (!Exists(path)) {
    if (!allowed.replaceable) return {LengthProbe::Found::NotCreated, 0, {}};
    // Adds an empty entry, so ReadAll later finds a zero-length file under this name.
    files[path];  // created empty, and so by this program, which may read it
    return {LengthProbe::Found::Length, 0, {}};
  }
  if (!allowed.readable) return {LengthProbe::Found::Unreadable, 0, failReason};
  return {LengthProbe::Found::Length, files[path].size(), {}};
}

ReadResult FakeFiles::ReadAll(const std::string& path) {
  const auto it = files.find(path);
  const FilePermissions allowed = PermissionsOf(path);
  // A missing path and a refused read give the same answer.
  if (it == files.end() || !allowed.readable || !allowed.plainFile) return {std::nullopt, failReason};
  return {it->second, {}};
}

WriteResult FakeFiles::ReplaceFile(const std::string& path, std::string_view bytes) {
  // Counted before the checks, so refused calls count too.
  ++replaceCalls;
  const FilePermissions allowed = PermissionsOf(path);
  // A new name needs only a replaceable folder; an existing file must also be writable.
  if (!allowed.plainFile || !allowed.replaceable || (Exists(path) && !allowed.writable)) return {false, failReason};
  files[path] = std::string(bytes);
  return {true, {}};
}

}  // namespace gw::fake
