#include "platform/std_files.h"

#include "platform/safe_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Built from UTF-8 explicitly: a plain char string would be taken in the
// ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string NameOf(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

WriteResult Failure(std::string reason) { return {false, std::move(reason)}; }

// The C runtime's word for why a stream failed, when it left one in errno.
std::string SystemDetail(int code) {
  if (code == 0) return {};
  std::string detail = " ";
  detail += std::generic_category().message(code);
  detail += '.';
  return detail;
}

// Opens `file` for reading only; on failure, why. Anything but a plain file
// is refused unopened: a folder or a device could not be read as a file, and
// opening a pipe would wait for a writer.
std::string OpenForReading(const fs::path& file, std::ifstream& in) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) return NameOf(file) + " is not a plain file.";
  errno = 0;
  in.open(file, std::ios::binary);
  if (!in) return "Cannot open " + NameOf(file) + "." + SystemDetail(errno);
  return {};
}

// The reason not to replace `file`: it is there and may not be written (a
// rename would not care where the folder may be written).
std::optional<std::string> RefusalToReplace(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::is_regular_file(status)) return std::nullopt;
  errno = 0;
  if (std::ofstream(file, std::ios::binary | std::ios::app)) return std::nullopt;
  return "Cannot write " + NameOf(file) + "." + SystemDetail(errno);
}

std::string FailureText(const fs::path& file, const SafeWriteFailure& failure) {
  const std::string detail = " " + failure.reason + ".";
  switch (failure.step) {
    case SafeWriteFailure::Step::NotPlainFile:
      return NameOf(file) + " is not a plain file.";
    case SafeWriteFailure::Step::Refused:
      return "Cannot write " + NameOf(file) + "." + detail;
    case SafeWriteFailure::Step::Create:
      return "Cannot create a new file beside " + NameOf(file) + "." + detail;
    case SafeWriteFailure::Step::Write:
      return "Cannot write " + NameOf(file) + " completely." + detail;
    case SafeWriteFailure::Step::Replace:
      return "Cannot replace " + NameOf(file) + "." + detail;
  }
  return {};
}

}  // namespace

StdFiles::StdFiles(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string StdFiles::ProgramFolder() { return programFolder_; }

LengthProbe StdFiles::ProbeLength(const std::string& path) {
  const fs::path file = PathOf(path);
  std::error_code error;
  if (!fs::exists(file, error) && !error && !std::ofstream(file, std::ios::binary | std::ios::app)) {
    return {LengthProbe::Found::NotCreated, 0, {}};
  }
  std::ifstream in;
  std::string refusal = OpenForReading(file, in);
  if (!refusal.empty()) return {LengthProbe::Found::Unreadable, 0, std::move(refusal)};
  const std::uintmax_t length = fs::file_size(file, error);
  if (error) return {LengthProbe::Found::Unreadable, 0, "Cannot read " + NameOf(file) + ": " + error.message()};
  return {LengthProbe::Found::Length, length, {}};
}

ReadResult StdFiles::ReadAll(const std::string& path) {
  const fs::path file = PathOf(path);
  std::ifstream in;
  std::string refusal = OpenForReading(file, in);
  if (!refusal.empty()) return {std::nullopt, std::move(refusal)};
  std::string content;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return {std::nullopt, "Cannot read " + NameOf(file) + " completely."};
  return {std::move(content), {}};
}

WriteResult StdFiles::ReplaceFile(const std::string& path, std::string_view bytes) {
  const fs::path target = PathOf(path);
  if (std::optional<std::string> refusal = RefusalToReplace(target)) return Failure(*std::move(refusal));
  const std::optional<SafeWriteFailure> failure =
      WriteFileSafely(path, [bytes](const ByteWriter& write) { return write(bytes); });
  if (failure) return Failure(FailureText(target, *failure));
  return {true, {}};
}

}  // namespace gw
