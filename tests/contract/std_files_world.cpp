// The files contract's world on real files, in a fresh folder of their own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/files/std_files.h"
#include "tests/contract/files_world.h"
#include "tests/support/utf8_path.h"

namespace gw::contract {
namespace {

namespace fs = std::filesystem;

using test::FromUtf8;
using test::Utf8;

// FilesWorld on real files in a new temporary folder. Put, Content, MakeReadOnly and Names use std
// streams and std::filesystem rather than StdFiles, so they check its results from outside.
class StdFilesWorld final : public FilesWorld {
 public:
  StdFilesWorld() {
    // The random number in the folder name keeps this world's folder apart from other runs.
    std::random_device random;
    // A folder named outside ASCII, which the program's paths in UTF-8 must reach.
    folder_ = fs::temp_directory_path() / FromUtf8(
                                              "gemwright contract Gr\xC3\xBC\xC3\x9F"
                                              "e \xE8\xA8\xAD\xE5\xAE\x9A " +
                                              std::to_string(random()));
    fs::create_directory(folder_);
  }
  ~StdFilesWorld() override {
    // A read-only file would stay behind on Windows.
    std::error_code ignored;
    // The error_code overloads keep the cleanup from throwing out of the destructor.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_, ignored);
  }

  FileStore& Files() override { return files_; }
  // Names go from UTF-8 to a native path and back, so the UTF-8 path that results reaches the
  // non-ASCII folder.
  std::string PathOf(const std::string& name) override { return Utf8(folder_ / FromUtf8(name)); }
  void Put(const std::string& path, const std::string& bytes) override {
    // Binary mode writes CR, LF and Ctrl-Z unchanged. The stream is a temporary, so the file is
    // flushed and closed when the statement ends.
    std::ofstream(FromUtf8(path), std::ios::binary) << bytes;
  }
  std::optional<std::string> Content(const std::string& path) override {
    std::ifstream in(FromUtf8(path), std::ios::binary);
    if (!in) return std::nullopt;
    // Reads to end of file in binary mode, so an empty file gives "" rather than nothing.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool MakeReadOnly(const std::string& path) override {
    fs::permissions(FromUtf8(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Opening in append mode tests whether writing is still allowed without truncating the
    // content. Returns false when the open succeeds, as it may for root, so the test is skipped.
    return !std::ofstream(FromUtf8(path), std::ios::binary | std::ios::app);
  }
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      const std::u8string name = entry.path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
    // Sorted so the result does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path folder_;
  StdFiles files_{"unused"};
};

}  // namespace

std::unique_ptr<FilesWorld> MakeFilesWorld() { return std::make_unique<StdFilesWorld>(); }

}  // namespace gw::contract
