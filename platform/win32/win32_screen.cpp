#include "platform/win32/win32_screen.h"

#include <windows.h>

namespace gw::win32 {

struct Win32Screen::Bitmap {
  HDC dc = nullptr;
  HBITMAP handle = nullptr;
  HGDIOBJ previous = nullptr;
  const std::uint32_t* bits = nullptr;  // top-down rows of 0x00RRGGBB
  Size size;

  void Release() {
    if (handle) {
      SelectObject(dc, previous);
      DeleteObject(handle);
    }
    handle = nullptr;
    bits = nullptr;
    size = {};
  }
};

Win32Screen::Win32Screen() : bitmap_(std::make_unique<Bitmap>()) { bitmap_->dc = CreateCompatibleDC(nullptr); }

Win32Screen::~Win32Screen() {
  bitmap_->Release();
  DeleteDC(bitmap_->dc);
}

Size Win32Screen::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool Win32Screen::PrepareBitmap(Size size) {
  if (bitmap_->handle && bitmap_->size == size) return true;
  bitmap_->Release();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // negative: rows run top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(bitmap_->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle) return false;
  bitmap_->handle = handle;
  bitmap_->previous = SelectObject(bitmap_->dc, handle);
  bitmap_->bits = static_cast<const std::uint32_t*>(bits);
  bitmap_->size = size;
  return true;
}

bool Win32Screen::CopyScreen(const Rect& area, std::span<Colour> out) {
  const Size size{static_cast<std::int32_t>(area.Width()), static_cast<std::int32_t>(area.Height())};
  if (area.Empty() || out.size() != static_cast<std::size_t>(area.Width() * area.Height())) return false;
  if (!PrepareBitmap(size)) return false;
  HDC screen = GetDC(nullptr);
  const BOOL copied = BitBlt(bitmap_->dc, 0, 0, size.width, size.height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!copied) return false;
  GdiFlush();  // the bits are read directly, so the copy must have landed
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint32_t rgb = bitmap_->bits[i];  // blue in the low byte
    out[i] = static_cast<Colour>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  }
  return true;
}

}  // namespace gw::win32
