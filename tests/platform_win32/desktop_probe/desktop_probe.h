#pragma once
// What the programs that drive desktop-probe.exe rely on beside its command
// table (README.md): the cover window's title and the wait of a command
// given no TIMEOUT_MS. The end-to-end tests' facts file carries both.

namespace probe {

inline constexpr char kCoverTitle[] = "desktop-probe cover";
inline constexpr unsigned kDefaultTimeoutMs = 10000;

}  // namespace probe
