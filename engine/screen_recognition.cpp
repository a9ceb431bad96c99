/*
 * Compares the turn's copy with kScreenChecks. A row is recognised when both of its sample points
 * match within the row's tolerance. The rows before the last are tried in table order, and the
 * first hit wins. The last row, the gate, decides whether the board gets played.
 */
#include "engine/screen_recognition.h"

#include "engine/colour_match.h"

namespace gw {

bool SampleMatches(const ScreenCopy& copy, Point origin, const SamplePoint& point, std::int16_t tolerance) {
  const Colour sample = copy.SampleAt(origin, point.offset.x, point.offset.y);
  return ColoursMatch(sample, point.reference, tolerance) ||
         (point.hasAlternative && ColoursMatch(sample, point.alternative, tolerance));
}

namespace {

constexpr bool OnlyLastRowIsGate() {
  for (const ScreenCheck& check : kScreenChecks) {
    if ((check.action == CheckAction::Gate) != (&check == &kScreenChecks.back())) return false;
  }
  return true;
}
// RecogniseScreen treats the last row as the gate, so the build fails if a Gate row appears
// anywhere else.
static_assert(OnlyLastRowIsGate());

bool Recognises(const ScreenCopy& copy, Point origin, const ScreenCheck& check) {
  return SampleMatches(copy, origin, check.first, check.tolerance) &&
         SampleMatches(copy, origin, check.second, check.tolerance);
}

}  // namespace

ScreenDecision RecogniseScreen(const ScreenCopy& copy, Point origin) {
  const ScreenCheck& gate = kScreenChecks.back();
  for (const ScreenCheck& check : kScreenChecks) {
    if (&check != &gate && Recognises(copy, origin, check)) return {&check, false};
  }
  // The gate row is returned even when it fails, with boardVisible false.
  return {&gate, Recognises(copy, origin, gate)};
}

}  // namespace gw
