#pragma once
// Fixtures that hand each scenario a fresh world of this test program's side.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/contract/desktop_world.h"
#include "tests/contract/files_world.h"

namespace gw::contract {

class DesktopContract : public testing::Test {
 protected:
  void SetUp() override { world = MakeDesktopWorld(); }

  std::unique_ptr<DesktopWorld> world;
};

// A scenario table's fixture: each case's `name` names its test.
template <class Case>
class DesktopContractTable : public DesktopContract, public testing::WithParamInterface<Case> {};

class FilesContract : public testing::Test {
 protected:
  void SetUp() override { world = MakeFilesWorld(); }

  std::unique_ptr<FilesWorld> world;
};

template <class Case>
class FilesContractTable : public FilesContract, public testing::WithParamInterface<Case> {};

inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace gw::contract
