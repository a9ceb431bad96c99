/*
 * Appends a random 64-bit value, written as sixteen hex digits, and ".tmp" to the target path.
 */
#include "platform/safe_file_name.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace gw {

std::string FreshTemporaryName(const std::string& path) {
  static std::mt19937_64 draws{std::random_device{}()};
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(draws()));
  return path + "." + hex + ".tmp";
}

}  // namespace gw
