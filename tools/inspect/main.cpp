// gemwright-inspect: what would a turn do with this screenshot? Reads a
// Windows bitmap as the screen copy and reports, without clicking or waiting.
#include <iostream>

#include "tools/inspect/inspect_command.h"

int main(int argc, char** argv) {
  return gw::inspect::RunInspect(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
