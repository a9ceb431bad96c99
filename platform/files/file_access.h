#pragma once
// Opening and reading the program's own files in the system's own calls, for
// what the standard library cannot say: that a file which would not open is
// held by another program (a backup, sync or antivirus tool may hold one for
// a while) rather than closed to the user; and a new file made only where
// nothing, not even a link that leads nowhere, stands.
#include <filesystem>
#include <string>

namespace gw {

enum class FileAccess {
  Read,       // a file that is there, for reading
  Write,      // a file that is there, for writing; nothing is written or cut
  CreateNew,  // a new empty file where no name stands
};

struct AccessOutcome {
  enum class Result {
    Done,
    Missing,  // no file under the name, or none where a link leads
    Taken,    // (CreateNew) a name stands there already, a link included
    InUse,    // another program holds the file without sharing it, or locks it
    Refused,  // anything else: `words` says why
  };
  Result result = Result::Done;
  std::string words;  // the system's words for a failure
};

// Opens `file` as `access` asks and closes it again at once.
AccessOutcome OpenAndClose(const std::filesystem::path& file, FileAccess access);

// Reads the whole of a file that is there into `bytes`.
AccessOutcome ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace gw
