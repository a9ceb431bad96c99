#pragma once
// A picture whose every pixel differs from its neighbours, for round trips.
#include "pictures/bitmap_file.h"

namespace gw::test {

inline Bitmap Sample(Size size) {
  Bitmap b{size, {}};
  for (int i = 0; i < size.width * size.height; ++i) b.pixels.push_back(Rgb(i % 256, (i * 7) % 256, (i * 13) % 256));
  return b;
}

}  // namespace gw::test
