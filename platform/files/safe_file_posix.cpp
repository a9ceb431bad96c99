#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/files/safe_file.h"
#include "platform/files/safe_file_name.h"

namespace gw {

namespace {

using Step = SafeWriteFailure::Step;

SafeWriteFailure Failed(Step step, int code) { return {step, std::generic_category().message(code)}; }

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

// The new file of the write under way, removed by the handler of SIGINT and
// SIGTERM before the signal ends the program. The programs write from one
// thread; a write that starts while another is under way goes unwatched.
constexpr std::array<int, 2> kEndingSignals = {SIGINT, SIGTERM};
std::atomic_flag gWatchTaken = ATOMIC_FLAG_INIT;
std::array<char, PATH_MAX> gPendingFile{};
std::atomic<bool> gPendingKnown{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads it");

void RemovePendingFileAndEnd(int signal) {
  if (gPendingKnown.load(std::memory_order_acquire)) ::unlink(gPendingFile.data());
  ::raise(signal);  // SA_RESETHAND put the default action back: it ends the program
}

class InterruptWatch {
 public:
  InterruptWatch() : owner_(!gWatchTaken.test_and_set()) {
    if (!owner_) return;
    struct sigaction handler {};
    handler.sa_handler = RemovePendingFileAndEnd;
    handler.sa_flags = SA_RESETHAND;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      // A program that handles or ignores the signal itself keeps its way.
      struct sigaction current {};
      installed_[i] = ::sigaction(kEndingSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
                      current.sa_handler == SIG_DFL && ::sigaction(kEndingSignals[i], &handler, nullptr) == 0;
    }
  }
  ~InterruptWatch() {
    if (!owner_) return;
    Forget();
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      struct sigaction current {};
      if (installed_[i] && ::sigaction(kEndingSignals[i], nullptr, &current) == 0 &&
          current.sa_handler == RemovePendingFileAndEnd) {
        ::signal(kEndingSignals[i], SIG_DFL);
      }
    }
    gWatchTaken.clear();
  }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // Called with the signals held, so that a file made is always known.
  void Watch(const std::string& file) {
    if (!owner_ || file.size() >= gPendingFile.size()) return;
    std::memcpy(gPendingFile.data(), file.c_str(), file.size() + 1);
    gPendingKnown.store(true, std::memory_order_release);
  }
  // Called once the file is gone or has taken the target's place.
  void Forget() {
    if (owner_) gPendingKnown.store(false, std::memory_order_release);
  }

 private:
  bool owner_;
  std::array<bool, kEndingSignals.size()> installed_{};
};

// SIGINT and SIGTERM wait while it lives.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

// A write holds a lock on its new file until it is done, so that another
// write's clean-up tells its file from one left by a write that ended. The
// lock and a link to the file: a clean-up may have taken the name away
// between its creation and the lock.
bool Claim(int fd) {
  struct stat status {};
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

// Removes `name` in `folder` when it is a plain file of this user, no link,
// that no write holds: one that a write of the same target left when it was
// ended (SIGKILL, a power cut). It is opened without following a link, and
// removed only while locked and while the name still leads to it.
void RemoveIfLeftOver(int folder, const char* name) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      named.st_uid != ::geteuid()) {
    return;
  }
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    ::unlinkat(folder, name, 0);
  }
  ::close(fd);
}

// Earlier writes' new files for `path` that were left behind.
void RemoveLeftovers(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const int listed = ::dup(folder);
  DIR* const listing = listed < 0 ? nullptr : ::fdopendir(listed);
  if (listing == nullptr && listed >= 0) ::close(listed);
  while (listing != nullptr) {
    const dirent* const entry = ::readdir(listing);
    if (entry == nullptr) break;
    if (IsTemporaryNameOf(entry->d_name, path)) RemoveIfLeftOver(folder, entry->d_name);
  }
  if (listing != nullptr) ::closedir(listing);
  ::close(folder);
}

// A new file, made here and now, with `mode`: O_EXCL fails on any name that
// is there, a link included, so nothing planted is ever written through.
int CreateFresh(const std::string& path, mode_t mode, const SafeWriteSeams& seams, InterruptWatch& watch,
                std::string& temporary, int& error) {
  for (int attempt = 0; attempt < kFreshNameAttempts; ++attempt) {
    temporary = TemporaryName(path, seams.draw ? seams.draw() : RandomDraw());
    int fd = -1;
    {
      const EndingSignalsHeld held;
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd >= 0) watch.Watch(temporary);
    }
    if (fd < 0) {
      error = errno;
      if (error != EEXIST) return -1;
      continue;
    }
    if (Claim(fd)) return fd;
    // Another write's clean-up took it for a leftover and removes it.
    ::close(fd);
    watch.Forget();
    error = EEXIST;
  }
  return -1;
}

}  // namespace

std::optional<SafeWriteFailure> NameRefusal(const std::string&) { return std::nullopt; }

std::optional<SafeWriteFailure> WriteFileSafely(const std::string& path, const FileContent& content,
                                                const SafeWriteSeams& seams) {
  // Anything there but a plain file, a link to one included, is refused: a
  // rename would put a plain file in the place of a device or a pipe. A file
  // this user may not write is refused too, as the folder alone would let
  // the rename replace it; the new file gets the old one's permissions.
  struct stat target {};
  const bool replaces = ::stat(path.c_str(), &target) == 0;
  if (replaces && !S_ISREG(target.st_mode)) return SafeWriteFailure{Step::NotPlainFile, kNotPlainFile};
  if (replaces && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Failed(Step::Refused, errno);
  const mode_t mode = replaces ? target.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO) : 0666;

  RemoveLeftovers(path);
  InterruptWatch watch;
  std::string temporary;
  int error = 0;
  const int fd = CreateFresh(path, mode, seams, watch, temporary, error);
  if (fd < 0) return Failed(Step::Create, error);
  // The new file stays open, and so locked, until it has taken the target's
  // place: a write of the same target beside this one leaves it alone.
  const auto discard = [&] {
    ::unlink(temporary.c_str());
    watch.Forget();
    ::close(fd);
  };
  // The creation's mode passed through the umask; a replaced file keeps its own.
  if (replaces && ::fchmod(fd, mode) != 0) {
    error = errno;
    discard();
    return Failed(Step::Create, error);
  }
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
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    discard();
    return Failed(Step::Replace, error);
  }
  // After fsync the close has nothing left to report.
  ::close(fd);
  watch.Forget();
  FlushFolderOf(path);
  return std::nullopt;
}

}  // namespace gw
