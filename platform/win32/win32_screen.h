#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace gw::win32 {

// The rows of one transfer when an area of `size` is copied: all of them for
// an area up to about twice the game area's, so that a turn reads one frame; bands
// of about half a megabyte for a larger one, a whole screen for a Picture.
std::int32_t BandRows(Size size);

// The main window passes every message here: one that says the displays'
// layout or scale may have changed makes every screen reader list the
// monitors afresh at its next look.
void NoteDisplayMessage(std::uint32_t message);

// Reads the screen by copying it into a device-independent bitmap in memory,
// so that every pixel of an area costs one transfer, not one call. The
// monitors, with their DPIs, are kept from one look to the next until a
// display message (`NoteDisplayMessage`) says they may have changed: under
// Wine each listing costs a dozen requests to its server, and a turn looks
// at them up to four times.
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
  // Lists the monitors from the system, the primary one first. Virtual so
  // that a test can count the listings.
  virtual std::vector<Monitor> ReadMonitors();

 private:
  // Makes the bitmap `size` large; a small one is kept for the next copy of that size.
  bool PrepareBitmap(Size size);
  void PrimeTransfers();

  struct Bitmap;
  std::unique_ptr<Bitmap> bitmap_;
  std::optional<std::vector<Monitor>> monitors_;
  std::uint32_t monitorsReadAt_ = 0;  // the count of display messages then
  bool primed_ = false;
};

}  // namespace gw::win32
