// The files contract's world in the fake's memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_files.h"
#include "tests/contract/files_world.h"

namespace gw::contract {
namespace {

// FilesWorld backed by the fake's memory. The world's folder is the fake's programFolder, and each
// path is a key in its files map, so Put and Content work on the same map that Files() reads and
// writes.
class FakeFilesWorld final : public FilesWorld {
 public:
  FileStore& Files() override { return files_; }
  std::string PathOf(const std::string& name) override { return files_.programFolder + name; }
  // Put overwrites any earlier bytes at the path and ignores the permissions map.
  void Put(const std::string& path, const std::string& bytes) override { files_.files[path] = bytes; }
  std::optional<std::string> Content(const std::string& path) override {
    const auto it = files_.files.find(path);
    return it == files_.files.end() ? std::nullopt : std::optional(it->second);
  }
  // Marks the path unwritable even if no file exists yet, and always returns true, so the
  // read-only cases are never skipped here.
  bool MakeReadOnly(const std::string& path) override {
    files_.permissions[path].writable = false;
    return true;
  }
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files_.files) {
      // Only keys under programFolder count, with that prefix stripped: "<programFolder>x.sav"
      // gives "x.sav".
      if (path.starts_with(files_.programFolder)) names.push_back(path.substr(files_.programFolder.size()));
    }
    return names;
  }

 private:
  fake::FakeFiles files_;
};

}  // namespace

std::unique_ptr<FilesWorld> MakeFilesWorld() { return std::make_unique<FakeFilesWorld>(); }

}  // namespace gw::contract
