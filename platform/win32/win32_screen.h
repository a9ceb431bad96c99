#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace gw::win32 {

// The rows of one transfer when an area of `size` is copied: all of them for
// an area up to about twice the game area's, so that a turn reads one frame; bands
// of about half a megabyte for a larger one, a whole screen for a Picture.
std::int32_t BandRows(Size size);

// Reads the screen by copying it into a device-independent bitmap in memory,
// so that every pixel of an area costs one transfer, not one call.
class Win32Screen : public ScreenReader {
 public:
  Win32Screen();
  ~Win32Screen() override;
  Win32Screen(const Win32Screen&) = delete;
  Win32Screen& operator=(const Win32Screen&) = delete;

  Size ScreenSize() override;
  std::vector<Monitor> Monitors() override;
  bool CopyScreen(const Rect& area, std::span<Colour> out) override;

 protected:
  // Copies the screen's `area` into the prepared bitmap, `BandRows` at a
  // time; false when the system refuses (a locked or secure desktop).
  // Virtual so that a test can make it refuse.
  virtual bool CopyIntoBitmap(const Rect& area);

 private:
  // Makes the bitmap `size` large; a small one is kept for the next copy of that size.
  bool PrepareBitmap(Size size);

  struct Bitmap;
  std::unique_ptr<Bitmap> bitmap_;
};

}  // namespace gw::win32
