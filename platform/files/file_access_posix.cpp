#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/file_access.h"

namespace gw {
namespace {

using Result = AccessOutcome::Result;

AccessOutcome Failed(int code) {
  const std::string words = std::generic_category().message(code);
  switch (code) {
    case ENOENT:
      return {Result::Missing, words};
    case EEXIST:
      return {Result::Taken, words};
    case ETXTBSY:  // a program being run from it
      return {Result::InUse, words};
    default:
      return {Result::Refused, words};
  }
}

// O_NONBLOCK: a pipe that took the file's place meanwhile never keeps the
// open waiting for a writer. O_EXCL with O_NOFOLLOW fails on any name that
// stands, a link that leads nowhere included, so nothing is made through it.
int FlagsFor(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    case FileAccess::Write:
      return O_WRONLY | O_NONBLOCK | O_CLOEXEC;
    case FileAccess::CreateNew:
      return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  }
  return O_RDONLY;
}

}  // namespace

AccessOutcome OpenAndClose(const std::filesystem::path& file, FileAccess access) {
  const int fd = ::open(file.c_str(), FlagsFor(access), 0666);
  if (fd < 0) return Failed(errno);
  ::close(fd);
  return {};
}

AccessOutcome ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
  const int fd = ::open(file.c_str(), FlagsFor(FileAccess::Read));
  if (fd < 0) return Failed(errno);
  bytes.clear();
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int code = errno;
      ::close(fd);
      return Failed(code);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return {};
}

}  // namespace gw
