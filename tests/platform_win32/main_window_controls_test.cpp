// The main window's labels, scroll bar, timers, colours and message box, and
// the display messages it passes on to the screen readers.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/win32/event_pump.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_screen.h"
#include "tests/platform_win32/main_window_test_support.h"

namespace gw::win32::test {
namespace {

// Uses the Label enumerator's value as an index into kLabels, so the enumerators and the kLabels
// entries must stay in the same order.
int IdOf(Label label) { return kLabels[static_cast<std::size_t>(label)].controlId; }

// Reads back the font Windows actually holds for the control: WM_GETFONT gives its font handle and
// GetObjectW describes it. If nothing is filled in, the zero-initialised LOGFONTW comes back, so
// the checks fail on an empty face rather than on garbage.
LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

TEST_F(MainWindowTest, LabelsHaveTheirFonts) {
  const struct {
    Label label;
    const wchar_t* face;
    // Negative, as LOGFONT gives a character height rather than a cell height.
    LONG height;
    LONG weight;
  } cases[] = {
      {Label::lblInfo, L"Microsoft Sans Serif", -13, FW_NORMAL},
      {Label::lblOption, L"Arial", -12, FW_BOLD},
      {Label::lblTalk, L"Microsoft Sans Serif", -11, FW_NORMAL},
  };
  for (const auto& c : cases) {
    const LOGFONTW font = FontOf(GetDlgItem(window->Handle(), IdOf(c.label)));
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, c.height);
    EXPECT_EQ(font.lfWeight, c.weight);
  }
  // Both directions are tried: lblInfo starts normal and lblOption starts bold, so each call must
  // change the weight Windows reports.
  window->SetLabelBold(Label::lblInfo, true);
  EXPECT_EQ(FontOf(GetDlgItem(window->Handle(), IdOf(Label::lblInfo))).lfWeight, FW_BOLD);
  window->SetLabelBold(Label::lblOption, false);
  EXPECT_EQ(FontOf(GetDlgItem(window->Handle(), IdOf(Label::lblOption))).lfWeight, FW_NORMAL);
}

TEST_F(MainWindowTest, LabelTextsReadBackExactlyAndShow) {
  for (const Label label : {Label::lblInfo, Label::lblOption, Label::lblTalk}) {
    // The empty text and a text with multi-byte UTF-8 sequences and an ampersand check that the
    // narrow-to-wide round trip keeps every byte.
    for (const char* text : {"Click Start to begin", "", "Gr\xC3\xBC\xC3\x9F & Co"}) {
      window->SetLabelText(label, text);
      EXPECT_EQ(window->LabelText(label), text);
      wchar_t shown[64] = {};
      // GetDlgItemTextW reads the control's text from Windows, independently of the window's own
      // LabelText, so the conversion is checked from both sides.
      GetDlgItemTextW(window->Handle(), IdOf(label), shown, 64);
      EXPECT_EQ(Narrow(shown), text);
    }
  }
}

TEST_F(MainWindowTest, StatusLabelGrowsAndShrinksAboutItsCentre) {
  for (const char* text : {"Paused", "Click Start to begin", "Game not found", ""}) {
    window->SetLabelText(Label::lblInfo, text);
    const RECT r = ControlRect(IdOf(Label::lblInfo));
    // Comparing left + right with 129 avoids halving. The tolerance of 1 allows for rounding to
    // whole pixels at any width, including the empty text's.
    EXPECT_NEAR(r.left + r.right, 62 + 67, 1) << text;  // the design's centre, 64.5
    EXPECT_EQ(r.top, 9);
  }
  window->SetLabelText(Label::lblInfo, "Paused");
  const RECT shortText = ControlRect(IdOf(Label::lblInfo));
  window->SetLabelText(Label::lblInfo, "Click Start to begin");
  const RECT longText = ControlRect(IdOf(Label::lblInfo));
  // A longer text must widen the label on both sides: its left edge moves left and its right edge
  // moves right of the "Paused" rectangle.
  EXPECT_LT(longText.left, shortText.left);
  EXPECT_GT(longText.right, shortText.right);
}

TEST_F(MainWindowTest, OptionLabelGrowsToTheRightAndWithBoldness) {
  window->SetLabelText(Label::lblOption, "Speed");
  // lblOption is bold from the start (see LabelsHaveTheirFonts), so this is the bold width. The
  // left edge stays at 4 while the right edge follows the text.
  const RECT bold = ControlRect(IdOf(Label::lblOption));
  EXPECT_EQ(bold.left, 4);
  EXPECT_EQ(bold.top, 58);
  window->SetLabelBold(Label::lblOption, false);
  const RECT regular = ControlRect(IdOf(Label::lblOption));
  EXPECT_LT(regular.right, bold.right);
  window->SetLabelText(Label::lblOption, "Speed of play");
  EXPECT_GT(ControlRect(IdOf(Label::lblOption)).right, regular.right);
}

TEST_F(MainWindowTest, ExplanationWrapsAtItsWidthAndGivesItsHeight) {
  // ShowExplanation returns the height it gave the label; a short text must take one line of the
  // 11-pixel font, which the bounds 8 to 20 allow.
  const int oneLine = window->ShowExplanation("Short.");
  const RECT single = ControlRect(IdOf(Label::lblTalk));
  EXPECT_EQ(single.bottom - single.top, oneLine);
  EXPECT_EQ(single.right - single.left, 120);
  EXPECT_EQ(single.left, 4);
  EXPECT_EQ(single.top, 74);
  EXPECT_GT(oneLine, 8);
  EXPECT_LT(oneLine, 20);

  const int several = window->ShowExplanation(
      "How fast the game is played. At 100 every wait is as short as it can be; lower values wait longer "
      "between moves, as a person would.");
  // At the fixed width of 120 the long text must take at least four lines, and a whole number of
  // them: with 13-pixel lines, 65 passes and 60 fails.
  EXPECT_GE(several, 4 * oneLine);
  EXPECT_EQ(several % oneLine, 0) << "whole lines";
  EXPECT_EQ(window->LabelHeight(Label::lblTalk), several);
  const RECT wrapped = ControlRect(IdOf(Label::lblTalk));
  EXPECT_EQ(wrapped.bottom - wrapped.top, several);
  EXPECT_EQ(wrapped.right - wrapped.left, 120);
}

TEST_F(MainWindowTest, ScrollBarAsDesigned) {
  HWND bar = GetDlgItem(window->Handle(), kScrollBar.controlId);
  const RECT r = ControlRect(kScrollBar.controlId);
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.top, 34);
  EXPECT_EQ(r.right - r.left, 112);
  EXPECT_EQ(r.bottom - r.top, 16);
  // Starting at -1 lets a range that was never filled in show up as a failure.
  int low = -1, high = -1;
  GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  // The bar starts disabled; SetScrollEnabled must enable the real control.
  EXPECT_FALSE(IsWindowEnabled(bar));
  window->SetScrollEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(bar));
}

TEST_F(MainWindowTest, UserScrollingMovesTheValueAndReportsChanges) {
  const struct {
    int from;
    WORD request;
    WORD thumb;
    int to;
  } cases[] = {
      {40, SB_LINERIGHT, 0, 41},      {40, SB_LINELEFT, 0, 39},    {40, SB_PAGERIGHT, 0, 45},
      {40, SB_PAGELEFT, 0, 35},       {98, SB_PAGERIGHT, 0, 100},  {3, SB_PAGELEFT, 0, 0},
      {0, SB_LINELEFT, 0, 0},         {100, SB_LINERIGHT, 0, 100}, {40, SB_THUMBTRACK, 77, 77},
      {40, SB_THUMBPOSITION, 12, 12}, {40, SB_LEFT, 0, 0},         {40, SB_RIGHT, 0, 100},
      {40, SB_ENDSCROLL, 0, 40},
  };
  HWND bar = GetDlgItem(window->Handle(), kScrollBar.controlId);
  for (const auto& c : cases) {
    window->SetScrollValue(c.from);
    // Reset after SetScrollValue, which may itself report a change, so that only the scroll
    // message is counted.
    events.scrollChanges = 0;
    // Sent to the main window as a scroll bar notifies its parent, with the bar's handle in
    // lParam; MAKEWPARAM puts the request in the low word and the thumb in the high word.
    SendMessageW(window->Handle(), WM_HSCROLL, MAKEWPARAM(c.request, c.thumb), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(window->ScrollValue(), c.to) << "from " << c.from << " request " << c.request;
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.to);
    // One report when the value moved; a request clamped at an end, or SB_ENDSCROLL, reports none.
    EXPECT_EQ(events.scrollChanges, c.to == c.from ? 0 : 1) << "from " << c.from << " request " << c.request;
  }
}

TEST_F(MainWindowTest, SettingTheScrollValueReportsOnlyAChange) {
  window->SetScrollValue(95);
  EXPECT_EQ(events.scrollChanges, 1);
  // Setting the same value again must not report a change.
  window->SetScrollValue(95);
  EXPECT_EQ(events.scrollChanges, 1);
  EXPECT_EQ(window->ScrollValue(), 95);
  EXPECT_EQ(GetScrollPos(GetDlgItem(window->Handle(), kScrollBar.controlId), SB_CTL), 95);
}

TEST_F(MainWindowTest, TimersTickAtTheirIntervalsUntilStopped) {
  for (const TimerDesign& timer : kTimers) window->SetTimerEnabled(timer.timer, true);
  // The wait ends once Timer3 has ticked twice, allowing 10 s; the ASSERT_GE below then needs at
  // least two ticks from every timer.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return std::count_if(events.timers.begin(), events.timers.end(),
                             [](const RecordedEvents::Tick& t) { return t.timer == Timer::Timer3; }) >= 2;
      },
      10000));
  for (const TimerDesign& timer : kTimers) window->SetTimerEnabled(timer.timer, false);
  for (const TimerDesign& design : kTimers) {
    std::vector<ULONGLONG> at;
    for (const auto& tick : events.timers) {
      if (tick.timer == design.timer) at.push_back(tick.at);
    }
    ASSERT_GE(at.size(), 2u);
    // The span between the first and last ticks over the number of gaps: ticks at 1000, 1100 and
    // 1200 ms give 200 / 2 = 100 ms.
    const double average = static_cast<double>(at.back() - at.front()) / static_cast<double>(at.size() - 1);
    // Never early; late only as far as a busy machine makes it.
    EXPECT_GE(average, 0.9 * design.intervalMs) << "timer " << design.id;
    EXPECT_LE(average, 2.5 * design.intervalMs) << "timer " << design.id;
  }
  const std::size_t ticks = events.timers.size();
  // Two rounds of 300 ms of pumping would deliver any WM_TIMER still due; the count must not grow
  // after every timer was disabled.
  PumpThreadMessages(300);
  PumpThreadMessages(300);
  EXPECT_EQ(events.timers.size(), ticks) << "a stopped timer ticked";
}

TEST_F(MainWindowTest, ColoursPaintTheWindowAndItsLabels) {
  // Visible and topmost, so the pixels read back are the window's own and not those of a window
  // covering it.
  window->SetWindowVisible(true);
  window->MakeTopmost();
  window->SetLabelText(Label::lblInfo, "Click Start to begin");
  Win32Screen screen;
  POINT origin{0, 0};
  // CopyScreen takes screen coordinates, so the client origin is converted first.
  ClientToScreen(window->Handle(), &origin);
  const RECT label = ControlRect(IdOf(Label::lblInfo));
  const struct {
    Colour background;
    Colour text;
  } themes[] = {{Rgb(140, 160, 250), Rgb(0, 0, 0)}, {Rgb(0, 0, 0), Rgb(255, 255, 255)}};
  for (const auto& theme : themes) {
    window->SetColours(theme.background, theme.text);
    // The client area's first pixel, and the status label's whole area.
    const Rect area{origin.x + label.left, origin.y + label.top, origin.x + label.right, origin.y + label.bottom};
    std::vector<Colour> corner(1);
    std::vector<Colour> pixels(static_cast<std::size_t>(area.Width() * area.Height()));
    // Painting happens later through the message queue, so the check is retried. The corner must
    // be the background, the label must contain some text pixels, and over half of it must be
    // background, since text covers only part of its rectangle.
    EXPECT_TRUE(WaitUntil([&] {
      return screen.CopyScreen({origin.x, origin.y, origin.x + 1, origin.y + 1}, corner) &&
             corner[0] == theme.background && screen.CopyScreen(area, pixels) &&
             std::count(pixels.begin(), pixels.end(), theme.text) > 0 &&
             std::count(pixels.begin(), pixels.end(), theme.background) > static_cast<long>(pixels.size() / 2);
    })) << "background "
        << theme.background;
  }
}

TEST_F(MainWindowTest, MessageBoxShowsTextTitleAndWaitsForOk) {
  // Quotes, CRLF pairs and backslashes must come through the message box unchanged.
  const std::string text = "A picture file named \"Gemwright\" was just created.\r\n\r\nC:\\x\\Gemwright.bmp";
  std::wstring shownText;
  AnswerBox([&] { window->ShowMessage(text, "Picture", MessageIcon::Warning); },
            [&] {
              HWND box = nullptr;
              // Polls every 20 ms, 250 times, for a dialog-class window titled "Picture": about 5
              // s in all.
              for (int i = 0; i < 250 && !box; ++i, Sleep(20)) box = FindWindowW(L"#32770", L"Picture");
              // When no box appeared, shownText stays empty and the comparison below fails.
              if (!box) return;
              wchar_t buffer[512] = {};
              GetDlgItemTextW(box, 0xFFFF, buffer, 512);  // the message box's text control
              shownText = buffer;
              // Posting IDOK dismisses the box as an OK press would, which lets ShowMessage
              // return.
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
  EXPECT_EQ(Narrow(shownText), text);
}

// A screen reader that counts its listings of the monitors.
class CountingScreen final : public Win32Screen {
 public:
  // Counts the calls to ReadMonitors, each one made before delegating to the real reading.
  int listings = 0;

 protected:
  std::vector<Monitor> ReadMonitors() override {
    ++listings;
    return Win32Screen::ReadMonitors();
  }
};

// The monitors are listed once and kept while nothing says the displays
// changed; any of the display messages, sent to the main window as Windows
// sends them, makes the next look list them again.
TEST_F(MainWindowTest, MonitorsAreListedAgainOnlyAfterADisplayMessage) {
  CountingScreen screen;
  const std::vector<Monitor> first = screen.Monitors();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(screen.Monitors(), first);
  // Ordinary messages that must not make the screen list the monitors again.
  SendMessageW(window->Handle(), WM_TIMER, 0, 0);
  SendMessageW(window->Handle(), WM_PAINT, 0, 0);
  EXPECT_EQ(screen.listings, 1) << "listed again with no display message";
  const UINT displayMessages[] = {WM_DISPLAYCHANGE, WM_DPICHANGED, WM_SETTINGCHANGE};
  for (const UINT message : displayMessages) {
    const int before = screen.listings;
    // Zero parameters are enough; which message is sent is what counts.
    SendMessageW(window->Handle(), message, 0, 0);
    EXPECT_EQ(screen.Monitors(), first);
    EXPECT_EQ(screen.listings, before + 1) << "message " << message;
    // A second look after the new listing must use the kept list.
    screen.Monitors();
    EXPECT_EQ(screen.listings, before + 1) << "listed twice after message " << message;
  }
}

}  // namespace
}  // namespace gw::win32::test
