/*
 * Creates one STATIC child control for each entry of kLabels, stored by Index(label), and keeps
 * each control's UTF-8 text, font and laid-out height. SetText and SetBold change that state and
 * then call Layout, which measures the text in the control's current font with DrawTextW and moves
 * the control to fit. Centred labels are placed about the middle of their design box, others start
 * at its left edge, and wrapping labels keep the box's width. UseFont must run before Layout,
 * because Layout measures with control.font.
 */
#include "platform/win32/labels.h"

#include "platform/win32/gdi_holders.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace gw::win32 {
namespace {

DWORD StyleFor(LabelSizing sizing) {
  const DWORD common = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
  switch (sizing) {
    case LabelSizing::AboutCentre:
      return common | SS_CENTER;
    case LabelSizing::FromLeft:
      return common | SS_LEFTNOWORDWRAP;
    case LabelSizing::WrapAtWidth:
      return common | SS_LEFT;  // SS_LEFT wraps at word breaks
  }
  return common;
}

// The text's extent in the control's font, as the control itself draws it.
SIZE MeasureText(HWND control, HFONT font, const std::wstring& text, const LabelDesign& design) {
  const bool wrap = design.sizing == LabelSizing::WrapAtWidth;
  // With no wrap, a zero width lets DT_CALCRECT widen the box to the text; with wrap, the width
  // stays fixed and the height grows line by line.
  RECT box{0, 0, wrap ? static_cast<LONG>(design.box.Width()) : 0, 0};
  const WindowDc dc(control);
  // Declared after the DC so that it is destroyed first, putting the old font back before
  // ReleaseDC.
  const Selection selected(dc.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : 0u));
  // An empty label keeps the height of one line, as it does at design.
  const LONG height = text.empty() ? metrics.tmHeight : box.bottom - box.top;
  return {wrap ? static_cast<LONG>(design.box.Width()) : box.right - box.left, height};
}

}  // namespace

Labels::Labels(HWND parent) {
  for (const LabelDesign& design : kLabels) {
    Control& control = controls_[Index(design.label)];
    control.window =
        ControlOrEnd(CreateWindowExW(0, L"STATIC", L"", StyleFor(design.sizing), design.box.left, design.box.top,
                                     static_cast<int>(design.box.Width()), static_cast<int>(design.box.Height()),
                                     parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.controlId)),
                                     GetModuleHandleW(nullptr), nullptr),
                     std::string("the label ") + design.name);
    // The design height stands until the first Layout measures the text.
    control.height = static_cast<int>(design.box.Height());
    UseFont(design.label, design.font.bold);
  }
}

// The fonts go after the controls that use them.
Labels::~Labels() {
  for (Control& control : controls_) DestroyWindow(control.window);
}

void Labels::UseFont(Label label, bool bold) {
  const FontDesign& design = kLabels[Index(label)].font;
  Control& control = controls_[Index(label)];
  // A negative height asks for the character height in pixels rather than the cell height.
  HFONT font = CreateFontW(-design.pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, Widen(design.face).c_str());
  // The control gets the new font before Reset deletes the old one, so it never holds a deleted
  // font.
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  control.font.Reset(font);
}

void Labels::Layout(Label label) {
  const LabelDesign& design = kLabels[Index(label)];
  Control& control = controls_[Index(label)];
  const SIZE size = MeasureText(control.window, control.font.Get(), Widen(control.text), design);
  LONG left = design.box.left;
  // For example, a box from 100 to 300 with text 80 wide gives left = (100 + 300 - 80) / 2 = 160,
  // centring the text on 200.
  if (design.sizing == LabelSizing::AboutCentre) left = (design.box.left + design.box.right - size.cx) / 2;
  MoveWindow(control.window, left, design.box.top, size.cx, size.cy, TRUE);
  control.height = size.cy;
}

void Labels::SetText(Label label, std::string_view text) {
  Control& control = controls_[Index(label)];
  // The UTF-8 text is kept so that Layout can measure it again after a change of font.
  control.text = text;
  SetWindowTextW(control.window, Widen(text).c_str());
  Layout(label);
}

void Labels::SetBold(Label label, bool bold) {
  UseFont(label, bold);
  Layout(label);
}

}  // namespace gw::win32
