#pragma once
// Writing a file so that whoever reads it finds the old content or the new,
// whole: the new bytes go to a file created afresh beside it, under a name
// nobody else holds, never through a name or link that was there; they are
// flushed to the disk; then that file takes the target's place in one step.
// Every program writes its files this way. Paths are UTF-8, also on Windows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// Takes the next bytes of a file; false when they could not be written.
using ByteWriter = std::function<bool(std::string_view bytes)>;
// Writes a file's content through `write`; false when it could not.
using FileContent = std::function<bool(const ByteWriter& write)>;

struct SafeWriteFailure {
  enum class Step {
    NotPlainFile,  // the target is a folder, a device, a pipe or a link to one, or has a device's name
    Refused,       // this user may not write the target, or Windows would not keep its name
    Create,        // no new file could be made beside the target
    Write,         // the content did not all reach the disk
    Replace,       // the new file could not take the target's place
  };
  Step step;
  std::string reason;  // the system's words, kNotPlainFile, or why the name is refused
};

inline constexpr const char* kNotPlainFile = "not a plain file";

// What a write leaves to chance and to waiting, for tests to choose; an empty
// one is the writer's own.
struct SafeWriteSeams {
  // The number each fresh name is made of (safe_file_name.h): random.
  std::function<std::uint64_t()> draw;
  // On Windows, the pause before the replace is tried again (`retry` counts
  // from 0) when another program had the target open: a few milliseconds,
  // doubled at each retry.
  std::function<void(int retry)> pause;
};

// Writes `path` anew with what `content` writes. A target this user may not
// write is refused (by its permissions, on Windows by its read-only
// attribute); on a POSIX system a replaced file keeps its permission bits.
// On failure the file that was there stays whole and nothing new is left
// beside it; an exception thrown by `content` goes on after the same
// clean-up. On a POSIX system the new file is also removed when SIGINT or
// SIGTERM ends the program during the write (unless the program handles or
// ignores them itself), and what writes ended otherwise (SIGKILL, a power
// cut) left beside the target is removed at the next write.
std::optional<SafeWriteFailure> WriteFileSafely(const std::string& path, const FileContent& content,
                                                const SafeWriteSeams& seams = {});

// The failure that a write of `path` would meet for its name alone, before
// any work: on Windows, a device's name or one that Windows would not keep
// as given (safe_file_name.h); none elsewhere.
std::optional<SafeWriteFailure> NameRefusal(const std::string& path);

}  // namespace gw
