// gemwright-inspect: what would a turn do with this screenshot? Reads a
// Windows bitmap or PNG file as the screen copy, finds the game in it unless
// told where it is, and reports, without clicking or waiting.
#include <iostream>

#include "tools/inspect/arguments.h"
#include "tools/inspect/inspect_command.h"

int main(int argc, char** argv) {
  return gw::inspect::RunInspect(gw::inspect::Arguments(argc, argv), std::cout, std::cerr);
}
