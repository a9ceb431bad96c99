#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace gw::inspect {

constexpr int kUsageError = 2;
// Without --origin, the game fits more than one place in the picture; they
// are listed instead of a report.
constexpr int kSeveralPlaces = 3;

// The whole command: reads the picture, writes the report to `out`, problems
// as one line to `err`. Gives the exit status: 0, kUsageError or kSeveralPlaces.
int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gw::inspect
