#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace gw::inspect {

struct Options {
  std::string picturePath;
  std::optional<Point> origin;  // searched for in the picture when not given
  bool json = false;
  std::optional<std::string> annotatePath;
  bool help = false;  // --help: the usage is printed, nothing else done
};

// The usage and what each option does, for --help.
std::string HelpText();

// The options of a command line (without the program name), or what is wrong with it.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);

// "X,Y" with two whole numbers of 32 bits.
std::optional<Point> ParseOrigin(const std::string& text);

}  // namespace gw::inspect
