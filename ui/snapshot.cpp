#include "ui/snapshot.h"

#include <cstdint>
#include <vector>

#include "engine/waits.h"
#include "pictures/bitmap_file.h"
#include "platform/monitors.h"
#include "platform/status_texts.h"

namespace gw {

namespace {

constexpr std::int32_t kBeforeCopyMs = 1000;
constexpr std::int32_t kBeforeWriteMs = 500;
constexpr std::int32_t kBeforeShowingMs = 500;

// What a Picture shows: the primary screen, or with more than one monitor
// the rectangle around them all, so that the game is in it wherever it is.
Rect DesktopArea(ScreenReader& screen) {
  const std::vector<Monitor> monitors = screen.Monitors();
  if (monitors.size() > 1) return VirtualScreen(monitors);
  const Size size = screen.ScreenSize();
  return {0, 0, size.width, size.height};
}

// The desktop as a bitmap file's bytes; nothing when it cannot be copied.
std::optional<std::string> CopyDesktop(ScreenReader& screen) {
  const Rect area = DesktopArea(screen);
  if (area.Empty() || area.Width() > INT32_MAX || area.Height() > INT32_MAX) return std::nullopt;
  const Size size{static_cast<std::int32_t>(area.Width()), static_cast<std::int32_t>(area.Height())};
  Bitmap bitmap{size, std::vector<Colour>(static_cast<std::size_t>(size.width) * size.height)};
  if (!screen.CopyScreen(area, bitmap.pixels)) return std::nullopt;
  return EncodeBitmap(bitmap);
}

}  // namespace

std::string SnapshotSavedText(const std::string& path) {
  return "A picture file named \"Gemwright\" was just created, showing a snapshot of what you currently see on your "
         "desktop.\r\n\r\nHere is the exact location of the bitmap:\r\n" +
         path + "\r\n\r\nI saved it in the same place that you go to run my Gemwright.exe program when you use it.";
}

void mnuPicture_Click(const Platform& platform, const std::string& settingsFolder) {
  Toolkit& toolkit = platform.toolkit;
  toolkit.SetWindowVisible(false);
  // Play is stopped here, so Pause would return at once; a compositor takes
  // a few frames and the window's hide animation to remove the window.
  WaitFully(toolkit, platform.clock, kBeforeCopyMs);
  const std::optional<std::string> file = CopyDesktop(platform.screen);
  WaitFully(toolkit, platform.clock, kBeforeWriteMs);
  const std::string path = settingsFolder + kSnapshotFileName;
  const WriteResult written =
      file ? platform.files.ReplaceFile(path, *file) : WriteResult{false, "The screen could not be copied."};
  WaitFully(toolkit, platform.clock, kBeforeShowingMs);
  toolkit.SetLabelText(Label::lblInfo, written.ok ? kPictureSavedStatus : kPictureNotSavedStatus);
  toolkit.SetWindowVisible(true);
  if (written.ok) {
    toolkit.ShowMessage(SnapshotSavedText(path), kPictureTitle, MessageIcon::Warning);
  } else {
    toolkit.ShowMessage("The picture could not be saved as\r\n" + path + "\r\n\r\n" + written.reason, kPictureTitle,
                        MessageIcon::Warning);
  }
}

}  // namespace gw
