#pragma once
// One run of the inspector's command, with what it printed on each stream.
#include <sstream>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"

namespace gw::inspect::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome Inspect(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunInspect(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace gw::inspect::test
