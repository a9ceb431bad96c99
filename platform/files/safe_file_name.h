#pragma once
// Names for the new file that a safe write makes beside its target, and the
// names that Windows would not write as given: shared by both systems'
// writers, and plain string work, so that each system's rules are tested on
// the other too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// How many fresh names a write tries before it gives up: each is taken only
// when another file holds it already, so more than one is a rare event.
inline constexpr int kFreshNameAttempts = 16;

// The longest file name (without its folder) that both systems take: 255
// bytes, or on Windows 255 UTF-16 units, which are never more than the bytes.
inline constexpr std::size_t kLongestFileName = 255;

// "<name>.<16 hex digits of draw>.tmp", in the target's folder so that it
// can take the target's place in one rename. When the target's name is too
// long for that, the name part is cut short (at a character's boundary), so
// that any name the system takes can be written.
std::string TemporaryName(std::string_view path, std::uint64_t draw);

// Whether `name` (in the target's folder, without a folder) is a name that
// TemporaryName gives for `path`.
bool IsTemporaryNameOf(std::string_view name, std::string_view path);

// A number for a fresh name, drawn anew each time.
std::uint64_t RandomDraw();

// Why Windows would write no file of the very name that `path` ends in.
struct WindowsNameProblem {
  bool device;  // a device's name: the write would go to the device
  std::string reason;
};

// CON, NUL, COM1 and the other devices' names, also with an extension
// ("con.bmp"); a name ending in dots or spaces, which Windows drops ("a.png."
// would become a bitmap named "a.png"); a colon, which names a stream of
// another file. Nothing for a name Windows keeps, nor for a path in the
// "\\?\" or "\\.\" forms, which Windows takes as they are.
std::optional<WindowsNameProblem> WindowsNameProblemOf(std::string_view path);

}  // namespace gw
