#pragma once
// The test command sets GEMWRIGHT_REQUIRE_DISPLAY=1: there a test that cannot
// do what it is for (no display to make windows on, a user whom read-only
// files do not bind) has failed, not passed.
#include <cstdlib>
#include <string_view>

namespace gw::test {

inline bool SkipsAreFailures() {
  const char* required = std::getenv("GEMWRIGHT_REQUIRE_DISPLAY");
  return required != nullptr && std::string_view(required) == "1";
}

}  // namespace gw::test
