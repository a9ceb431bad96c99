#include <windows.h>

#include <system_error>

#include "platform/files/file_access.h"

namespace gw {
namespace {

using Result = AccessOutcome::Result;

AccessOutcome Failed(DWORD code) {
  const std::string words = std::system_category().message(static_cast<int>(code));
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return {Result::Missing, words};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return {Result::Taken, words};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {Result::InUse, words};
    default:
      return {Result::Refused, words};
  }
}

// Shares everything with other programs, so that only a program that shares
// nothing keeps it from opening. CREATE_NEW fails on any name that stands, a
// link or junction included, so nothing is made through one.
HANDLE Open(const std::filesystem::path& file, FileAccess access) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  switch (access) {
    case FileAccess::Read:
      return CreateFileW(file.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    case FileAccess::Write:
      return CreateFileW(file.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    case FileAccess::CreateNew:
      return CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  return INVALID_HANDLE_VALUE;
}

// A program that locks the file's bytes holds it as surely as one that shares
// nothing: nobody else may write it or put another file in its place.
bool LockedByAnother(HANDLE handle, DWORD& code) {
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    code = GetLastError();
    return true;
  }
  UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
  return false;
}

}  // namespace

AccessOutcome OpenAndClose(const std::filesystem::path& file, FileAccess access) {
  const HANDLE handle = Open(file, access);
  if (handle == INVALID_HANDLE_VALUE) return Failed(GetLastError());
  DWORD code = 0;
  const bool locked = access == FileAccess::Write && LockedByAnother(handle, code);
  CloseHandle(handle);
  return locked ? Failed(code) : AccessOutcome{};
}

AccessOutcome ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
  const HANDLE handle = Open(file, FileAccess::Read);
  if (handle == INVALID_HANDLE_VALUE) return Failed(GetLastError());
  bytes.clear();
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
      const DWORD code = GetLastError();
      CloseHandle(handle);
      return Failed(code);
    }
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  CloseHandle(handle);
  return {};
}

}  // namespace gw
