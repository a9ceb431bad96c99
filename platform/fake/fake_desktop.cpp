/*
 * Simulates a desktop of windows for tests. Windows live in a map keyed by handle, and zOrder_
 * lists the handles from bottom to top. Creating, closing and raising windows keep the map and the
 * list in step, and the searches scan zOrder_ from the top. A window is drawn only if it and all
 * its ancestors are shown. CopyScreen fills the area with the background and then paints each
 * shown window from the bottom up, so higher windows cover lower ones. The WindowManager calls
 * also update counters and a resize list that tests inspect.
 */
#include "platform/fake/fake_desktop.h"

#include <algorithm>

namespace gw::fake {

WindowHandle FakeDesktop::Create(FakeWindow window) {
  // Handles only grow from 0x100, so a closed window's handle is never handed out again, and 0
  // stays free to mean "none".
  const WindowHandle handle = nextHandle_++;
  windows_.emplace(handle, std::move(window));
  // A new window goes on top of every window made before it.
  zOrder_.push_back(handle);
  return handle;
}

void FakeDesktop::Close(WindowHandle window) {
  // `doomed` grows while it is being scanned, so each window found adds its own children in turn,
  // and the whole subtree is collected.
  std::vector<WindowHandle> doomed{window};
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (const auto& [handle, w] : windows_) {
      if (w.parent == doomed[i]) doomed.push_back(handle);
    }
  }
  for (WindowHandle handle : doomed) {
    windows_.erase(handle);
    std::erase(zOrder_, handle);
  }
}

void FakeDesktop::BringToTop(WindowHandle window) {
  // The window rises with its descendants, which stay above it.
  std::vector<WindowHandle> family{window};
  // A window joins `family` only if its parent is already in it. Scanning bottom to top therefore
  // picks up a descendant only when its parent lies below it.
  for (WindowHandle handle : zOrder_) {
    const WindowHandle parent = windows_.at(handle).parent;
    if (parent != 0 && std::find(family.begin(), family.end(), parent) != family.end()) family.push_back(handle);
  }
  std::erase_if(zOrder_, [&](WindowHandle h) { return std::find(family.begin(), family.end(), h) != family.end(); });
  // The family goes back on top in the order it was found, which keeps its members' stacking among
  // themselves.
  zOrder_.insert(zOrder_.end(), family.begin(), family.end());
}

void FakeDesktop::MoveTo(WindowHandle window, Point topLeft) {
  // `rect` is a reference that changes when the loop moves the window itself, so the offsets are
  // taken first.
  const Rect& rect = windows_.at(window).rect;
  const std::int32_t dx = topLeft.x - rect.left;
  const std::int32_t dy = topLeft.y - rect.top;
  for (auto& [handle, w] : windows_) {
    // Walks up the window's parent chain. Reaching `window` means this is that window or one of
    // its descendants; reaching 0 means the two are unrelated.
    WindowHandle ancestor = handle;
    while (ancestor != 0 && ancestor != window) ancestor = windows_.at(ancestor).parent;
    if (ancestor == 0) continue;
    w.rect = {w.rect.left + dx, w.rect.top + dy, w.rect.right + dx, w.rect.bottom + dy};
  }
}

bool FakeDesktop::Shown(WindowHandle window) const {
  // A window counts as shown only if it and every ancestor are visible and not minimised.
  for (WindowHandle h = window; h != 0; h = windows_.at(h).parent) {
    const FakeWindow& w = windows_.at(h);
    if (!w.visible || w.minimized) return false;
  }
  return true;
}

WindowHandle FakeDesktop::TargetAt(Point p) const {
  // Children lie above their parents in the z-order, so the first hit from
  // the top is the deepest window under the point.
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if (Shown(*it) && windows_.at(*it).rect.Contains(p)) return *it;
  }
  return 0;
}

void FakeDesktop::ClickAt(Point p) {
  const WindowHandle target = TargetAt(p);
  // A click on bare desktop reaches no window.
  if (target == 0) return;
  const FakeWindow& w = windows_.at(target);
  // The handler gets coordinates relative to the window: a click at (110, 220) on a window whose
  // rect starts at (100, 200) arrives as (10, 20).
  if (w.onClick) w.onClick({p.x - w.rect.left, p.y - w.rect.top});
}

WindowHandle FakeDesktop::FindTopLevelWindowByTitles(std::span<const std::string_view> titles) {
  // Counted before the search, so calls that find nothing also count.
  ++findCalls;
  // Titles are tried in the order given, so a match on an earlier title beats a higher window with
  // a later title. Among windows with the same title, the topmost wins.
  for (std::string_view title : titles) {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
      const FakeWindow& w = windows_.at(*it);
      if (w.parent == 0 && w.title == title) return *it;
    }
  }
  return 0;
}

// Parent 0 is the desktop, whose children are the top-level windows.
WindowHandle FakeDesktop::FindChildWindow(WindowHandle parent, std::string_view className) {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    const FakeWindow& w = windows_.at(*it);
    if (w.parent == parent && w.className == className) return *it;
  }
  return 0;
}

bool FakeDesktop::IsMinimized(WindowHandle window) {
  const auto it = windows_.find(window);
  return it != windows_.end() && it->second.minimized;
}

std::optional<Rect> FakeDesktop::WindowRect(WindowHandle window) {
  const auto it = windows_.find(window);
  if (it == windows_.end()) return std::nullopt;
  return it->second.rect;
}

std::optional<int> FakeDesktop::WindowDpi(WindowHandle window) {
  const auto it = windows_.find(window);
  // With dpiUnknown set, every window, existing or not, gets no answer.
  if (dpiUnknown || it == windows_.end()) return std::nullopt;
  return it->second.dpi;
}

void FakeDesktop::ResizeWindow(WindowHandle window, Size outer) {
  // Every request is recorded, even one for a handle that no longer exists.
  resizes.emplace_back(window, outer);
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  FakeWindow& w = it->second;
  // The top-left stays and the outer size changes: a window at (100, 50) given 800x600 gets the
  // rect (100, 50, 900, 650).
  w.rect.right = w.rect.left + outer.width;
  w.rect.bottom = w.rect.top + outer.height;
  // A resize also makes a hidden window visible.
  w.visible = true;
  if (w.onResize) w.onResize(window, outer);
}

bool FakeDesktop::CopyScreen(const Rect& area, std::span<Colour> out) {
  ++copyCalls;
  // A wrong buffer size fails before failCopies is used, so a bad call does not use up a planned
  // failure.
  if (area.Empty() || out.size() != static_cast<std::size_t>(area.Width() * area.Height())) return false;
  if (failCopies > 0) {
    --failCopies;
    return false;
  }
  std::fill(out.begin(), out.end(), background);
  for (WindowHandle handle : zOrder_) {
    if (Shown(handle)) Paint(handle, area, out);
  }
  return true;
}

void FakeDesktop::Paint(WindowHandle window, const Rect& area, std::span<Colour> out) const {
  const FakeWindow& w = windows_.at(window);
  // Clips the window's rect to the area. If nothing overlaps vertically, the row loop below simply
  // does not run.
  const std::int32_t left = std::max(area.left, w.rect.left);
  const std::int32_t right = std::min(area.right, w.rect.right);
  const std::int32_t top = std::max(area.top, w.rect.top);
  const std::int32_t bottom = std::min(area.bottom, w.rect.bottom);
  if (left >= right) return;
  const Image* image = w.content ? w.content() : nullptr;
  // Each row: the window's image where it reaches, its fill colour beyond.
  const std::int64_t imageRight =
      image ? std::min<std::int64_t>(right, std::int64_t{w.rect.left} + image->size.width) : left;
  for (std::int32_t y = top; y < bottom; ++y) {
    // `out` holds the area row by row, so screen row y starts (y - area.top) * Width pixels in.
    Colour* row = out.data() + static_cast<std::size_t>(y - area.top) * static_cast<std::size_t>(area.Width());
    const std::int64_t wy = std::int64_t{y} - w.rect.top;
    std::int64_t x = left;
    // Rows below the image, or a clip that starts right of it, get only the fill colour.
    if (image && wy < image->size.height && x < imageRight) {
      // The copy starts at the image pixel under x: row wy, column x - rect.left.
      const Colour* from = image->pixels.data() + wy * image->size.width + (x - w.rect.left);
      std::copy(from, from + (imageRight - x), row + (x - area.left));
      x = imageRight;
    }
    std::fill(row + (x - area.left), row + (std::int64_t{right} - area.left), w.fill);
  }
}

}  // namespace gw::fake
