/*
 * Reads and writes one setting's byte in the settings text, with positions counted from 1.
 */
#include "settings/settings_text.h"

namespace gw {

std::int16_t ReadSetting(const std::string& text, std::int16_t position) {
  // The unsigned char cast yields 0..255, never a negative code; at() throws std::out_of_range for
  // position 0 or a position past the text.
  return static_cast<unsigned char>(text.at(static_cast<std::size_t>(position) - 1));
}

void WriteSetting(std::string& text, std::int16_t position, std::uint8_t value) {
  text.at(static_cast<std::size_t>(position) - 1) = static_cast<char>(value);
}

}  // namespace gw
