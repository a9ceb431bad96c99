/*
 * Keeps the menu bar in step with entries_, a table that mirrors kMenus and holds each item's
 * caption, enabled flag, visibility and submenu handle. Every change is stored in the table first
 * and is applied to Windows only when the item is shown. Hidden items are removed from their menu
 * and reinserted at a position counted from the shown items before them. Choosable checks a
 * command against the same table before it is reported.
 */
#include "platform/win32/menu_bar.h"

#include "platform/win32/wide_text.h"

namespace gw::win32 {

MenuBar::MenuBar(HWND owner) : owner_(owner), bar_(CreateMenu()) {
  for (const MenuDesign& design : kMenus) {
    Entry& entry = entries_[MenuIndex(design.item)];
    entry.caption = design.caption;
    entry.enabled = design.enabled;
    entry.visible = design.visible;
    // In kMenus each parent comes before its children, so a parent's submenu already exists when
    // its children are inserted.
    if (design.submenu) entry.submenu = CreatePopupMenu();
    if (entry.visible) Insert(design.item);
  }
  SetMenu(owner_, bar_);
}

MenuBar::~MenuBar() {
  // Menus still in the bar go with the window; a hidden one is ours to free.
  for (const Entry& entry : entries_) {
    if (!entry.visible && entry.submenu) DestroyMenu(entry.submenu);
  }
}

HMENU MenuBar::ParentMenu(MenuItem item) const {
  const auto parent = kMenus[MenuIndex(item)].parent;
  return parent ? entries_[MenuIndex(*parent)].submenu : bar_;
}

UINT MenuBar::Position(MenuItem item) const {
  UINT position = 0;
  for (std::size_t i = 0; i < MenuIndex(item); ++i) {
    // Example: the only bar item before mnuStart is mnuOptions, so mnuStart sits at position 1; if
    // mnuOptions were hidden, it would be at 0.
    if (kMenus[i].parent == kMenus[MenuIndex(item)].parent && entries_[i].visible) ++position;
  }
  return position;
}

void MenuBar::Insert(MenuItem item) {
  const Entry& entry = entries_[MenuIndex(item)];
  std::wstring caption = Widen(entry.caption);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | (entry.submenu ? MIIM_SUBMENU : 0u);
  info.wID = static_cast<UINT>(MenuCommand(item));
  info.dwTypeData = caption.data();
  info.fState = entry.enabled ? MFS_ENABLED : MFS_GRAYED;
  info.hSubMenu = entry.submenu;
  // TRUE makes the position a place in the menu rather than a command number.
  InsertMenuItemW(ParentMenu(item), Position(item), TRUE, &info);
}

void MenuBar::Changed(MenuItem item) {
  // Only items on the bar need DrawMenuBar; popup menus are drawn when they open.
  if (!kMenus[MenuIndex(item)].parent) DrawMenuBar(owner_);
}

void MenuBar::SetCaption(MenuItem item, std::string_view caption) {
  Entry& entry = entries_[MenuIndex(item)];
  entry.caption = caption;
  if (!entry.visible) return;
  std::wstring wide = Widen(caption);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide.data();
  SetMenuItemInfoW(ParentMenu(item), Position(item), TRUE, &info);
  Changed(item);
}

void MenuBar::SetEnabled(MenuItem item, bool enabled) {
  Entry& entry = entries_[MenuIndex(item)];
  entry.enabled = enabled;
  if (!entry.visible) return;
  EnableMenuItem(ParentMenu(item), Position(item), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  Changed(item);
}

void MenuBar::SetVisible(MenuItem item, bool visible) {
  Entry& entry = entries_[MenuIndex(item)];
  if (entry.visible == visible) return;
  if (visible) {
    entry.visible = true;
    Insert(item);
  } else {
    RemoveMenu(ParentMenu(item), Position(item), MF_BYPOSITION);  // keeps a submenu alive
    entry.visible = false;
  }
  Changed(item);
}

std::optional<MenuItem> MenuBar::Choosable(int command) const {
  const int index = command - kFirstMenuCommand;
  // Numbers outside the table, and submenu headers, give no item.
  if (index < 0 || index >= static_cast<int>(kMenus.size()) || kMenus[static_cast<std::size_t>(index)].submenu) {
    return std::nullopt;
  }
  const MenuItem item = kMenus[static_cast<std::size_t>(index)].item;
  const bool reachable = Reachable(item, [this](MenuItem at) {
    const Entry& entry = entries_[MenuIndex(at)];
    return entry.enabled && entry.visible;
  });
  return reachable ? std::optional(item) : std::nullopt;
}

}  // namespace gw::win32
