#include "platform/files/std_files.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files/file_access.h"
#include "platform/files/safe_file.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Result = AccessOutcome::Result;

// Built from UTF-8 explicitly: a plain char string would be taken in the
// ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string NameOf(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

WriteResult Failure(std::string reason) { return {false, std::move(reason)}; }

// The system's words as a sentence of their own, " Permission denied.",
// whether or not the system ends them with a full stop or a line break.
std::string Sentence(const std::string& words) {
  const std::size_t end = words.find_last_not_of(". \r\n");
  return end == std::string::npos ? std::string() : " " + words.substr(0, end + 1) + ".";
}

// Why `file` could not be opened to `doing` ("open", "read", "write"). A file
// that another program holds is no matter of permissions: it is named as
// such, with the remedy.
std::string Refusal(const fs::path& file, std::string_view doing, const AccessOutcome& outcome) {
  if (outcome.result == Result::InUse) {
    return NameOf(file) +
           " is in use by another program, which may hold it for a while (a backup, sync or antivirus tool); try "
           "again once it lets go.";
  }
  return "Cannot " + std::string(doing) + " " + NameOf(file) + "." + Sentence(outcome.words);
}

// Anything there but a plain file is refused unopened: a folder or a device
// could not be read as a file, and opening a pipe would wait for a writer.
std::optional<std::string> NotPlainFile(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) return NameOf(file) + " is not a plain file.";
  return std::nullopt;
}

// The reason not to replace `file`: it is there and may not be written, or
// another program holds it (a rename would not care where the folder may be
// written).
std::optional<std::string> RefusalToReplace(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(fs::status(file, error))) return std::nullopt;
  const AccessOutcome opened = OpenAndClose(file, FileAccess::Write);
  if (opened.result == Result::Done || opened.result == Result::Missing) return std::nullopt;
  return Refusal(file, "write", opened);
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
  if (std::optional<std::string> refusal = NotPlainFile(file)) return {LengthProbe::Found::Unreadable, 0, *refusal};
  // A missing file is made empty, never through a link: a name that stands
  // although no file is found there is a link that leads nowhere.
  bool linkToNothing = false;
  std::error_code error;
  if (!fs::exists(file, error) && !error) {
    const AccessOutcome created = OpenAndClose(file, FileAccess::CreateNew);
    linkToNothing = created.result == Result::Taken;
    if (created.result != Result::Done && !linkToNothing) return {LengthProbe::Found::NotCreated, 0, {}};
  }
  const AccessOutcome opened = OpenAndClose(file, FileAccess::Read);
  if (linkToNothing && opened.result == Result::Missing) {
    return {LengthProbe::Found::Unreadable, 0, NameOf(file) + " is a link to a file that is not there."};
  }
  if (opened.result != Result::Done) return {LengthProbe::Found::Unreadable, 0, Refusal(file, "open", opened)};
  const std::uintmax_t length = fs::file_size(file, error);
  if (error) {
    return {LengthProbe::Found::Unreadable, 0, "Cannot read " + NameOf(file) + "." + Sentence(error.message())};
  }
  return {LengthProbe::Found::Length, length, {}};
}

ReadResult StdFiles::ReadAll(const std::string& path) {
  const fs::path file = PathOf(path);
  if (std::optional<std::string> refusal = NotPlainFile(file)) return {std::nullopt, *std::move(refusal)};
  std::string content;
  const AccessOutcome read = ReadWholeFile(file, content);
  if (read.result != Result::Done) return {std::nullopt, Refusal(file, "read", read)};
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
