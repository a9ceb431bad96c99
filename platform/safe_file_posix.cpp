#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/safe_file.h"
#include "platform/safe_file_name.h"

namespace gw {

namespace {

using Step = SafeWriteFailure::Step;

SafeWriteFailure Failed(Step step, int code) { return {step, std::generic_category().message(code)}; }

// Anything there but a plain file, a link to one included, is refused: a
// rename would put a plain file in the place of a device or a pipe.
bool IsOtherThanPlainFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself last through a power cut.
void FlushFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

// A new file, made here and now: O_EXCL fails on any name that is there, a
// link included, so nothing planted is ever written through.
int CreateFresh(const std::string& path, std::string& temporary, int& error) {
  for (int attempt = 0; attempt < kFreshNameAttempts; ++attempt) {
    temporary = FreshTemporaryName(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

std::optional<SafeWriteFailure> WriteFileSafely(const std::string& path, const FileContent& content) {
  if (IsOtherThanPlainFile(path)) return SafeWriteFailure{Step::NotPlainFile, kNotPlainFile};
  std::string temporary;
  int error = 0;
  const int fd = CreateFresh(path, temporary, error);
  if (fd < 0) return Failed(Step::Create, error);
  const auto discard = [&] {
    ::close(fd);
    ::unlink(temporary.c_str());
  };
  bool whole = false;
  try {
    whole = content([&](std::string_view bytes) { return WriteAll(fd, bytes, error); });
  } catch (...) {
    discard();
    throw;
  }
  if (whole && ::fsync(fd) != 0) {
    whole = false;
    error = errno;
  }
  if (!whole) {
    discard();
    return Failed(Step::Write, error != 0 ? error : EIO);
  }
  if (::close(fd) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return Failed(Step::Write, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return Failed(Step::Replace, error);
  }
  FlushFolderOf(path);
  return std::nullopt;
}

}  // namespace gw
