#pragma once
// Writing a file so that whoever reads it finds the old content or the new,
// whole: the new bytes go to a file created afresh beside it, under a name
// nobody else holds, never through a name or link that was there; they are
// flushed to the disk; then that file takes the target's place in one step.
// Every program writes its files this way. Paths are UTF-8, also on Windows.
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
    NotPlainFile,  // the target is there and is a folder, a device, a pipe or a link to one
    Create,        // no new file could be made beside the target
    Write,         // the content did not all reach the disk
    Replace,       // the new file could not take the target's place
  };
  Step step;
  std::string reason;  // the system's words, or kNotPlainFile
};

inline constexpr const char* kNotPlainFile = "not a plain file";

// Writes `path` anew with what `content` writes. On failure the file that
// was there stays whole and nothing new is left beside it; an exception
// thrown by `content` goes on after the same clean-up.
std::optional<SafeWriteFailure> WriteFileSafely(const std::string& path, const FileContent& content);

}  // namespace gw
