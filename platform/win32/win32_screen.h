#pragma once
#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace gw::win32 {

// Reads the screen by copying it into a device-independent bitmap in memory,
// so that every pixel of an area costs one transfer, not one call.
class Win32Screen final : public ScreenReader {
 public:
  Win32Screen();
  ~Win32Screen() override;
  Win32Screen(const Win32Screen&) = delete;
  Win32Screen& operator=(const Win32Screen&) = delete;

  Size ScreenSize() override;
  bool CopyScreen(const Rect& area, std::span<Colour> out) override;

 private:
  // Makes the bitmap `size` large; a small one is kept for the next copy of that size.
  bool PrepareBitmap(Size size);

  struct Bitmap;
  std::unique_ptr<Bitmap> bitmap_;
};

}  // namespace gw::win32
