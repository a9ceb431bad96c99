#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace gw::inspect {

constexpr int kUsageError = 2;

// The whole command: reads the bitmap, writes the report to `out`, problems
// as one line to `err`. Gives the exit status: 0, or kUsageError.
int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gw::inspect
