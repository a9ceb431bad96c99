#pragma once
// Names for the new file that a safe write makes beside its target.
#include <string>

namespace gw {

// How many fresh names a write tries before it gives up: each is taken only
// when another file holds it already, so more than one is a rare event.
inline constexpr int kFreshNameAttempts = 16;

// "<path>.<random hex>.tmp": beside the target, so that it can take the
// target's place in one rename, and different at every call.
std::string FreshTemporaryName(const std::string& path);

}  // namespace gw
