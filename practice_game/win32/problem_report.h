#pragma once
// Telling the user what went wrong, where a user of a windowed program sees
// it: on the standard error stream when it was started with one (from a
// console or a test harness), otherwise in a message box.
#include <string>

namespace gw::practice {

void ReportProblem(const std::string& text);
// The same on the standard error stream only; false when there is none.
bool Note(const std::string& text);

}  // namespace gw::practice
