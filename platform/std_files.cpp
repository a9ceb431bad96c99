#include "platform/std_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Built from UTF-8 explicitly: a plain char string would be taken in the
// ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string NameOf(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

WriteResult Failure(std::string reason) {
  return {false, std::move(reason)};
}

// The C runtime's word for why a stream failed, when it left one in errno.
std::string SystemDetail(int code) {
  if (code == 0) return {};
  std::string detail = " ";
  detail += std::generic_category().message(code);
  detail += '.';
  return detail;
}

// Writes `bytes` to the freshly created file `path` and checks its length
// once closed. Removes the file again when it is incomplete.
WriteResult WriteNewFile(const fs::path& path, std::string_view bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Failure("Cannot create " + NameOf(path) + "." + SystemDetail(errno));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  const int streamError = errno;
  std::error_code error;
  const std::uintmax_t written = fs::file_size(path, error);
  if (out.fail() || error || written != bytes.size()) {
    fs::remove(path, error);
    return Failure("Cannot write " + NameOf(path) + " completely." + SystemDetail(streamError));
  }
  return {true, {}};
}

}  // namespace

StdFiles::StdFiles(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string StdFiles::ProgramFolder() { return programFolder_; }

std::string StdFiles::TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

std::optional<std::uint64_t> StdFiles::ProbeLength(const std::string& path) {
  const fs::path file = PathOf(path);
  if (!std::ofstream(file, std::ios::binary | std::ios::app)) return std::nullopt;
  std::error_code error;
  const std::uintmax_t length = fs::file_size(file, error);
  if (error) return std::nullopt;
  return length;
}

std::optional<std::string> StdFiles::ReadAll(const std::string& path) {
  const fs::path file = PathOf(path);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return content;
}

WriteResult StdFiles::ReplaceFile(const std::string& path, std::string_view bytes) {
  const fs::path target = PathOf(path);
  const fs::path temporary = PathOf(TemporaryPathFor(path));
  WriteResult written = WriteNewFile(temporary, bytes);
  if (!written.ok) return written;
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return Failure("Cannot replace " + NameOf(target) + ": " + error.message());
  }
  return written;
}

}  // namespace gw
