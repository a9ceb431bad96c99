#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/safe_file.h"
#include "platform/files/safe_file_name.h"

namespace gw {

namespace {

using Step = SafeWriteFailure::Step;

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

SafeWriteFailure Failed(Step step, DWORD code) {
  return {step, std::system_category().message(static_cast<int>(code))};
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    const bool closed = !Valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// What the name leads to, links followed: anything but a file on a disk
// (a folder, a device such as NUL or COM1, a pipe) is refused.
bool IsOtherThanPlainFile(const std::wstring& path) {
  const Handle target(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!target.Valid()) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(target.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(target.Get(), &info) ||
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// CREATE_NEW fails on any name that is there, a link or junction included,
// so nothing planted is ever written through.
HANDLE CreateFresh(const std::string& path, const SafeWriteSeams& seams, std::wstring& temporary, DWORD& error) {
  for (int attempt = 0; attempt < kFreshNameAttempts; ++attempt) {
    temporary = Wide(TemporaryName(path, seams.draw ? seams.draw() : RandomDraw()));
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

// Another program that has the target open (a reader, a virus scanner, a
// second writer between its own steps) keeps a replace from going through
// for a moment: it is tried again, a few times within about half a second.
constexpr int kReplaceRetries = 6;

bool MayBeHeldForAMoment(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

void PauseBeforeRetry(int retry) { Sleep(static_cast<DWORD>(10) << retry); }

bool Replace(const std::wstring& temporary, const std::wstring& target, const SafeWriteSeams& seams, DWORD& error) {
  for (int retry = 0;; ++retry) {
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = GetLastError();
    if (retry == kReplaceRetries || !MayBeHeldForAMoment(error)) return false;
    (seams.pause ? seams.pause : PauseBeforeRetry)(retry);
  }
}

// A read-only file is refused before anything is written: the replace would
// fail on it only at the end, and after its retries.
bool IsReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

std::optional<SafeWriteFailure> NameRefusal(const std::string& path) {
  const std::optional<WindowsNameProblem> problem = WindowsNameProblemOf(path);
  if (!problem) return std::nullopt;
  return SafeWriteFailure{problem->device ? Step::NotPlainFile : Step::Refused, problem->reason};
}

std::optional<SafeWriteFailure> WriteFileSafely(const std::string& path, const FileContent& content,
                                                const SafeWriteSeams& seams) {
  if (std::optional<SafeWriteFailure> refused = NameRefusal(path)) return refused;
  const std::wstring target = Wide(path);
  if (IsOtherThanPlainFile(target)) return SafeWriteFailure{Step::NotPlainFile, kNotPlainFile};
  if (IsReadOnly(target)) return Failed(Step::Refused, ERROR_ACCESS_DENIED);
  std::wstring temporary;
  DWORD error = 0;
  Handle file(CreateFresh(path, seams, temporary, error));
  if (!file.Valid()) return Failed(Step::Create, error);
  const auto discard = [&] {
    file.Close();
    DeleteFileW(temporary.c_str());
  };
  bool whole = false;
  try {
    whole = content([&](std::string_view bytes) { return WriteAll(file.Get(), bytes, error); });
  } catch (...) {
    discard();
    throw;
  }
  if (whole && !FlushFileBuffers(file.Get())) {
    whole = false;
    error = GetLastError();
  }
  if (whole && !file.Close()) {
    whole = false;
    error = GetLastError();
  }
  if (!whole) {
    discard();
    return Failed(Step::Write, error != 0 ? error : ERROR_WRITE_FAULT);
  }
  if (!Replace(temporary, target, seams, error)) {
    DeleteFileW(temporary.c_str());
    return Failed(Step::Replace, error);
  }
  return std::nullopt;
}

}  // namespace gw
