#include "platform/files/safe_file_name.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

namespace gw {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif
constexpr std::string_view kWindowsSeparators = "/\\";

constexpr std::size_t kHexDigits = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kSuffixLength = 1 + kHexDigits + kTemporaryEnd.size();

// The file name that `path` ends in, past its folder.
std::string_view NameIn(std::string_view path, std::string_view separators) {
  const std::size_t separator = path.find_last_of(separators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// What a target's temporary names start with: its name, or as much of it as
// leaves room for the suffix, never part of a character.
std::string_view Stem(std::string_view name) {
  if (name.size() + kSuffixLength <= kLongestFileName) return name;
  std::size_t length = kLongestFileName - kSuffixLength;
  while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  return name.substr(0, length);
}

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The device that Windows takes `base` (a name without its extension) for.
std::optional<std::string> DeviceNamed(std::string_view base) {
  std::string upper(base);
  std::ranges::transform(upper, upper.begin(), AsciiUpper);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (upper == device) return upper;
  }
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return std::nullopt;
  const std::string_view port = std::string_view(upper).substr(3);
  // A digit, or the superscripts one to three, which Windows takes as digits.
  const bool numbered = (port.size() == 1 && port[0] >= '0' && port[0] <= '9') || port == "\xC2\xB9" ||
                        port == "\xC2\xB2" || port == "\xC2\xB3";
  return numbered ? std::optional<std::string>(upper) : std::nullopt;
}

}  // namespace

std::string TemporaryName(std::string_view path, std::uint64_t draw) {
  const std::string_view name = NameIn(path, kSeparators);
  std::string temporary(path.substr(0, path.size() - name.size()));
  temporary += Stem(name);
  std::array<char, kHexDigits + 1> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(draw));
  temporary += '.';
  temporary += hex.data();
  temporary += kTemporaryEnd;
  return temporary;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view path) {
  const std::string_view stem = Stem(NameIn(path, kSeparators));
  // A path without a name (a folder's) has no temporary names.
  if (stem.empty() || name.size() != stem.size() + kSuffixLength || !name.starts_with(stem) ||
      name[stem.size()] != '.' || !name.ends_with(kTemporaryEnd)) {
    return false;
  }
  return std::ranges::all_of(name.substr(stem.size() + 1, kHexDigits), IsLowerHexDigit);
}

std::uint64_t RandomDraw() {
  thread_local std::mt19937_64 draws = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return draws();
}

std::optional<WindowsNameProblem> WindowsNameProblemOf(std::string_view path) {
  if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\")) return std::nullopt;
  std::string_view name = NameIn(path, kWindowsSeparators);
  // "C:name" is a name in drive C's current folder.
  if (name.size() == path.size() && name.size() >= 2 && name[1] == ':' && AsciiUpper(name[0]) >= 'A' &&
      AsciiUpper(name[0]) <= 'Z') {
    name.remove_prefix(2);
  }
  if (name.empty() || name == "." || name == "..") return std::nullopt;  // a folder, refused as such
  if (name.find(':') != std::string_view::npos) {
    return WindowsNameProblem{false, "Windows takes a colon in a name for a stream of another file"};
  }
  if (name.back() == '.' || name.back() == ' ') {
    return WindowsNameProblem{false, "Windows drops the dots and spaces at the end of a name"};
  }
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  if (const std::optional<std::string> device = DeviceNamed(base)) {
    return WindowsNameProblem{true, "Windows takes this name for the device " + *device};
  }
  return std::nullopt;
}

}  // namespace gw
