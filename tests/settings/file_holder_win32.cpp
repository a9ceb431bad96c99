/*
 * Opens an existing file read-write with the sharing its Hold asks and, for LockingEveryByte, also
 * locks it exclusively, so a test can face a file held as if by another program.
 */
#include <windows.h>

#include "tests/settings/file_holder.h"

namespace gw::test {

FileHolder::FileHolder(const std::filesystem::path& file, Hold hold) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const DWORD share = hold == Hold::SharingNothing ? 0 : hold == Hold::SharingReadingOnly ? FILE_SHARE_READ : kShareAll;
  handle_ = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  holds_ = handle_ != INVALID_HANDLE_VALUE;
  if (holds_ && hold == Hold::LockingEveryByte) {
    OVERLAPPED whole{};
    // Both lengths at MAXDWORD from offset zero cover the largest possible range, and failing at
    // once keeps a clash from blocking the test.
    holds_ = LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
  }
}

FileHolder::~FileHolder() { LetGo(); }

void FileHolder::LetGo() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

}  // namespace gw::test
