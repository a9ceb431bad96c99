#pragma once
// A fresh folder per test, removed at its end, with files written and read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace gw::inspect::test {

class TempFolder {
 public:
  // Named after the running test and a random number, so that tests running
  // side by side, in this build or in another, never share one.
  TempFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("gemwright-inspect-" + TestName() + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // UTF-8 names, as the tool takes them.
  std::filesystem::path Path(const std::string& name) const {
    return path_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
  std::string Utf8(const std::filesystem::path& path) const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Utf8(Path(name));
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

 private:
  static std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "-" + info->name();
  }

  std::filesystem::path path_;
};

}  // namespace gw::inspect::test
