#pragma once
// The situations the files contract needs, on one side's files: the fake's
// in memory natively, real ones in a fresh folder under Windows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace gw::contract {

class FilesWorld {
 public:
  virtual ~FilesWorld() = default;

  virtual FileStore& Files() = 0;
  // A path for `name` in the world's folder, which starts empty.
  virtual std::string PathOf(const std::string& name) = 0;
  // The file's bytes as another program would write or read them; nothing
  // when there is no such file.
  virtual void Put(const std::string& path, const std::string& bytes) = 0;
  virtual std::optional<std::string> Content(const std::string& path) = 0;
  // The file's owner forbids writing it (the read-only attribute); gives
  // whether the system then refuses this user to write it (root under Wine
  // is not refused).
  virtual bool MakeReadOnly(const std::string& path) = 0;
  // The names in the world's folder, in order.
  virtual std::vector<std::string> Names() = 0;
};

std::unique_ptr<FilesWorld> MakeFilesWorld();

}  // namespace gw::contract
