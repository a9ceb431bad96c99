#pragma once

namespace gw::contract {

// Runs the desktop tests' own check that windows can be made and colours
// shown exactly, for the test at hand (which it skips or fails); gives
// whether the test may go on.
bool DesktopReady();

}  // namespace gw::contract
