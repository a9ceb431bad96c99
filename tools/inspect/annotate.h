#pragma once
#include "platform/bitmap_file.h"
#include "tools/inspect/report.h"

namespace gw::inspect {

// Marks on a copy of the screenshot what a turn reads and does: every sample
// point of the screen checks (the recognised screen's in green, the rest in
// magenta), the board's cells outlined with their sample points (the point
// that decided a cell's code boxed in green), and the chosen move in red.
void Annotate(Bitmap& picture, const Report& report);

}  // namespace gw::inspect
