#include "platform/win32/win32_screen.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/win32/dpi.h"
#include "platform/win32/gdi_holders.h"

namespace gw::win32 {

namespace {

// An area up to this size (the game area's, copied every turn, is half of
// it) is copied in one transfer, so that all of it is the same frame, and
// its bitmap is kept for the next copy of its size. A larger one, a whole
// screen for a Picture (33 MB on 4K), is copied band by band, since under
// Wine each BitBlt from the screen reads one X image into fresh memory, and
// its bitmap goes as soon as it has been read.
constexpr std::int64_t kOneTransferPixels = 1024 * 1024;

// The width of the one transfer that primes a reader (PrimeTransfers).
constexpr std::int32_t kPrimeWidth = 1024;

// A band of a large copy: about half a megabyte.
constexpr std::int32_t kBandPixels = 128 * 1024;

}  // namespace

std::int32_t BandRows(Size size) {
  if (std::int64_t{size.width} * size.height <= kOneTransferPixels) return size.height;
  return std::max<std::int32_t>(1, kBandPixels / size.width);
}

struct Win32Screen::Bitmap {
  MemoryDc dc;
  GdiObject<HBITMAP> handle;
  std::optional<Selection> selected;    // goes before the bitmap it selects
  const std::uint32_t* bits = nullptr;  // top-down rows of 0x00RRGGBB
  Size size;

  void Release() {
    selected.reset();
    handle.Reset();
    bits = nullptr;
    size = {};
  }
};

Win32Screen::Win32Screen() : bitmap_(std::make_unique<Bitmap>()) {}

Win32Screen::~Win32Screen() { bitmap_->Release(); }

Size Win32Screen::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

namespace {

struct FoundMonitor {
  Monitor monitor;
  bool primary = false;
};

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(handle, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<FoundMonitor>*>(found)->push_back(
        {{{r.left, r.top, r.right, r.bottom}, MonitorDpiOf(handle)}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

// Raised by every message that may mean a change of the displays; read by
// every screen reader of the process (the main window's thread sends the
// messages, the same thread reads the monitors).
std::atomic<std::uint32_t> displayMessages{0};

}  // namespace

void NoteDisplayMessage(std::uint32_t message) {
  switch (message) {
    case WM_DISPLAYCHANGE:  // a resolution, a monitor added or removed
    case WM_DPICHANGED:     // the scale of the monitor the window is on
    case WM_SETTINGCHANGE:  // among others, a scale or the work area
      displayMessages.fetch_add(1, std::memory_order_relaxed);
      break;
    default:
      break;
  }
}

std::vector<Monitor> Win32Screen::Monitors() {
  const std::uint32_t messages = displayMessages.load(std::memory_order_relaxed);
  if (!monitors_ || monitorsReadAt_ != messages) {
    monitors_ = ReadMonitors();
    monitorsReadAt_ = messages;
  }
  return *monitors_;
}

std::vector<Monitor> Win32Screen::ReadMonitors() {
  std::vector<FoundMonitor> found;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&found));
  std::stable_partition(found.begin(), found.end(), [](const FoundMonitor& f) { return f.primary; });
  std::vector<Monitor> monitors;
  monitors.reserve(found.size());
  for (const FoundMonitor& f : found) monitors.push_back(f.monitor);
  return monitors;
}

bool Win32Screen::PrepareBitmap(Size size) {
  if (bitmap_->handle.Get() && bitmap_->size == size) return true;
  bitmap_->Release();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // negative: rows run top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(bitmap_->dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle) return false;
  bitmap_->handle.Reset(handle);
  bitmap_->selected.emplace(bitmap_->dc.Get(), handle);
  bitmap_->bits = static_cast<const std::uint32_t*>(bits);
  bitmap_->size = size;
  return true;
}

// Under Wine each transfer from the screen reads one X image into a block of
// the host's C library, which maps a block of the size last freed afresh at
// every copy, page by page (on a virtual machine that costs more than the
// copy itself), yet keeps smaller blocks once a larger one has been freed.
// So a reader's first copy is preceded by one transfer of the largest area
// it copies at once; on Windows that is one copy more, once.
void Win32Screen::PrimeTransfers() {
  primed_ = true;
  const Size screen = ScreenSize();
  const std::int32_t width = std::clamp<std::int32_t>(screen.width, 0, kPrimeWidth);
  if (width == 0) return;
  const auto height = static_cast<std::int32_t>(std::clamp<std::int64_t>(screen.height, 0, kOneTransferPixels / width));
  if (height > 0 && PrepareBitmap({width, height})) CopyIntoBitmap({0, 0, width, height});
  bitmap_->Release();
}

bool Win32Screen::CopyScreen(const Rect& area, std::span<Colour> out) {
  const Size size{static_cast<std::int32_t>(area.Width()), static_cast<std::int32_t>(area.Height())};
  if (area.Empty() || out.size() != static_cast<std::size_t>(area.Width() * area.Height())) return false;
  if (!primed_) PrimeTransfers();
  if (!PrepareBitmap(size)) return false;
  const bool copied = CopyIntoBitmap(area);
  if (copied) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::uint32_t rgb = bitmap_->bits[i];  // blue in the low byte
      out[i] = static_cast<Colour>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
  }
  // A large bitmap goes whether or not the copy succeeded.
  if (area.Width() * area.Height() > kOneTransferPixels) bitmap_->Release();
  return copied;
}

bool Win32Screen::CopyIntoBitmap(const Rect& area) {
  const Size size = bitmap_->size;
  const WindowDc screen;
  const std::int32_t bandRows = BandRows(size);
  BOOL copied = screen.Get() != nullptr;
  for (std::int32_t top = 0; copied && top < size.height; top += bandRows) {
    const std::int32_t rows = std::min(bandRows, size.height - top);
    copied = BitBlt(bitmap_->dc.Get(), 0, top, size.width, rows, screen.Get(), area.left, area.top + top, SRCCOPY);
  }
  if (copied) GdiFlush();  // the bits are read directly, so the copy must have landed
  return copied;
}

}  // namespace gw::win32
