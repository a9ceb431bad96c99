#pragma once
// Runs desktop-probe.exe while this thread keeps pumping its messages, as a
// running program does: the probe reads this thread's windows and menus.
#include <string>

namespace gw::win32::test {

struct ProbeResult {
  int exitCode = -1;
  std::string output;
};

// `input` is the probe's standard input, which then ends.
ProbeResult RunProbe(const std::wstring& arguments, const std::string& input = {});

}  // namespace gw::win32::test
