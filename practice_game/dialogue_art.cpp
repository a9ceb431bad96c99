/*
 * Draws the page for a dialogue row into a PageImage. DrawDialoguePage looks up the row's role:
 * the new-game and side-page rows get whole pages of their own, and every other role gets the
 * board page, dimmed, with a parchment box or wooden panel drawn over it. Blue buttons take their
 * place and colours from the row's screen check, using its two sample points and its click
 * rectangle, so the drawn button matches what the check samples. The constants at the top are
 * shared text styles and the page's horizontal centre.
 */
#include "practice_game/dialogue_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "practice_game/board_page_art.h"
#include "practice_game/dialogues.h"
#include "practice_game/jewel_art.h"
#include "practice_game/pixel_font.h"
#include "practice_game/shapes.h"

namespace gw::practice {

namespace {

constexpr Colour kBrownInk = Rgb(90, 45, 10);
constexpr Colour kCream = Rgb(250, 238, 210);
constexpr int kCentreX = 424;
const TextStyle kBoxTitle{3, Rgb(150, 70, 10), Rgb(255, 210, 140)};
const TextStyle kBoxLine{2, kBrownInk, std::nullopt};
const TextStyle kFeltTitle{4, Rgb(255, 226, 120), Rgb(10, 40, 5)};
const TextStyle kFeltLine{2, Rgb(235, 245, 220), std::nullopt};

// Scales the colour to 40 percent, then mixes 20 percent of a fixed dark colour into it.
Colour Dimmed(Colour colour) { return Mix(Scale(colour, 0.4), Rgb(20, 10, 40), 0.2); }

// Repaints every pixel of the game area with its dimmed colour. Rows are scanned in order and the
// cache carries across row ends, so Dimmed runs only when a pixel differs from the one scanned
// before it.
void Dim(PageImage& image) {
  // Neighbours mostly share their colour, so each run of one colour is
  // dimmed once.
  Colour from = image.At({0, 0});
  Colour to = Dimmed(from);
  for (int y = 0; y < kGameArea.height; ++y) {
    for (int x = 0; x < kGameArea.width; ++x) {
      if (image.At({x, y}) != from) {
        from = image.At({x, y});
        to = Dimmed(from);
      }
      image.Set({x, y}, to);
    }
  }
}

// A blue button whose top shade lies on the check's first sample row and
// whose bottom shade lies on its second; the label sits in the click area.
void DrawBlueButton(PageImage& image, int row, std::string_view label, int scale) {
  // The box reaches 16 px past whichever lies further out, the click area or the first sample's x.
  // It runs from 3 px above the first sample row to 4 px below the second.
  const ScreenCheck& check = CheckOfRow(row);
  const Rect click = ButtonOfRow(row);
  const int top = check.first.offset.y;
  const int bottom = check.second.offset.y;
  const Rect box{std::min(click.left, check.first.offset.x) - 16, top - 3,
                 std::max(click.right, check.first.offset.x) + 16, bottom + 4};
  // A dark outline 2 px wider on each side, drawn first so the gradient covers all of it but a
  // rim.
  FillRoundedRect(image, {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, 12, Rgb(30, 40, 110));
  PaintShape(
      image, box, [&](Vec p) { return RoundedBoxDistance(p, box, 10); },
      [&](Vec p, double) {
        // t is 0 on the first sample row and 1 on the second, so those rows get exactly the two
        // reference colours. With top 450 and bottom 470, row 460 gets t = 0.5. Rows above top are
        // clamped to 0 and lightened by 35 percent.
        const double t = std::clamp((std::floor(p.y) - top) / (bottom - top), 0.0, 1.0);
        const Colour shade = Mix(check.first.reference, check.second.reference, t);
        return p.y < top ? Mix(shade, kWhite, 0.35) : shade;
      });
  // Centres the text vertically in the click area. For a click area 30 px high and text 14 px
  // high, it starts (30 - 14 + 1) / 2 = 8 px below click.top.
  const int textTop = click.top + (static_cast<int>(click.Height()) - TextHeight(scale) + 1) / 2;
  DrawTextCentred(image, label, static_cast<int>(click.left + click.right) / 2, textTop,
                  {scale, kWhite, Rgb(20, 30, 90)});
}

// A 2 px dark rim, then an inner rounded box shaded from light gold at its top to deep orange at
// its bottom. The label is centred horizontally and drawn 6 px above the vertical middle.
void DrawGoldButton(PageImage& image, const Rect& box, std::string_view label) {
  FillRoundedRect(image, box, 9, Rgb(90, 40, 5));
  const Rect inner{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  PaintShape(
      image, inner, [&](Vec p) { return RoundedBoxDistance(p, inner, 7); },
      [&](Vec p, double) {
        return Mix(Rgb(255, 214, 80), Rgb(214, 120, 20), (p.y - inner.top) / (inner.bottom - inner.top));
      });
  DrawTextCentred(image, label, (box.left + box.right) / 2, (box.top + box.bottom) / 2 - 6,
                  {2, Rgb(80, 30, 0), std::nullopt});
}

// A wooden panel with a broad top rail around a green baize.
void DrawWoodPanel(PageImage& image, const Rect& outer) {
  constexpr Colour kWood = screen_colours::kPanelBrown;
  constexpr Colour kBaize = screen_colours::kPanelGreen;
  // A dark border 3 px wide drawn beneath the wood.
  FillRoundedRect(image, {outer.left - 3, outer.top - 3, outer.right + 3, outer.bottom + 3}, 16, Rgb(40, 15, 0));
  PaintShape(
      image, outer, [&](Vec p) { return RoundedBoxDistance(p, outer, 14); },
      [&](Vec p, double) {
        // Grain is a sine of y whose phase wobbles with x, so the stripes run roughly
        // horizontally. It brightens or darkens the wood by up to 10 percent.
        const double grain = std::sin(p.y * 0.9 + std::sin(p.x * 0.045) * 4);
        return Scale(kWood, 1.0 + 0.1 * grain);
      });
  // The felt is inset 16 px at the sides and bottom and 30 px at the top; the wider top inset
  // leaves the broad rail.
  const Rect felt{outer.left + 16, outer.top + 30, outer.right - 16, outer.bottom - 16};
  image.Fill({felt.left - 2, felt.top - 2, felt.right + 2, felt.bottom + 2}, Rgb(60, 22, 0));
  for (int y = felt.top; y < felt.bottom; ++y) {
    for (int x = felt.left; x < felt.right; ++x) {
      // A fixed hash of the pixel position gives a speckle of 0 to 4, so the same pixel always
      // gets the same shade. It scales the baize from 0.94 (speckle 0) to 1.06 (speckle 4).
      const int speckle = static_cast<int>((static_cast<unsigned>(x * 7919 + y * 104729) >> 3) % 5);
      image.Set({x, y}, Scale(kBaize, 0.94 + 0.03 * speckle));
    }
  }
}

void DrawParchment(PageImage& image, const Rect& box) {
  // A shadow offset 6 px right and 8 px down, drawn first so the framed parchment covers most of
  // it.
  FillRoundedRect(image, {box.left + 6, box.top + 8, box.right + 6, box.bottom + 8}, 18, Rgb(10, 5, 20));
  FillFramedRect(image, box, 18, 4, Rgb(150, 90, 30), kCream);
}

void DrawTitlePage(PageImage& image) {
  DrawBackground(image);
  DrawTextCentred(image, "WELCOME BACK!", kCentreX, 70, {3, Rgb(230, 220, 255), Rgb(20, 10, 40)});
  DrawBlueButton(image, kNewGameRow, "CONTINUE GAME", 2);
  DrawTextCentred(image, "JEWEL ACADEMY", kCentreX, 236, {6, Rgb(255, 220, 100), Rgb(110, 40, 10)});
  // The loop runs one step past the last colour class. Each class's plain jewel is drawn, then the
  // colour bomb in the final slot, 70 px apart from 210 px left of centre. The +0.5 puts each
  // centre on a pixel's middle.
  for (int i = 0; i <= kColourClasses; ++i) {
    const Code code = i == kColourClasses ? kColourBomb : static_cast<Code>(i);
    DrawJewel(image, {kCentreX - 210 + i * 70 + 0.5, 360.5}, 24, code);
  }
  DrawTextCentred(image, "PRACTICE GAME", kCentreX, 430, {2, Rgb(200, 190, 240), std::nullopt});
  DrawTextCentred(image, "SWAP NEIGHBOURS - LINE UP THREE OR MORE", kCentreX, 470,
                  {1, Rgb(200, 190, 240), std::nullopt});
}

void DrawSidePage(PageImage& image) {
  constexpr Colour kLink = screen_colours::kBackArrow;
  image.Fill({0, 0, kGameArea.width, kGameArea.height}, kWhite);
  image.Fill({0, 50, kGameArea.width, 52}, Rgb(220, 225, 235));
  // The back arrow is built from nine one-pixel columns that grow taller further right, forming a
  // triangle that points left. Column i = 0 covers y 25..26, column i = 3 covers y 23..28, and
  // column i = 8 covers y 21..30.
  for (int i = 0; i <= 8; ++i) image.Fill({8 + i, 25 - i / 2 - i % 2, 9 + i, 26 + i / 2 + i % 2}, kLink);
  DrawText(image, "BACK", {22, 22}, {1, kLink, std::nullopt});
  DrawTextCentred(image, "HOW TO PLAY", kCentreX, 90, {3, Rgb(30, 60, 140), std::nullopt});
  const char* const lines[] = {
      "SWAP TWO NEIGHBOURING JEWELS", "TO LINE UP THREE OR MORE.",       "",
      "FOUR IN A LINE MAKE A JEWEL",  "THAT BURNS ITS NEIGHBOURS.",      "",
      "AN L OR A T MAKES A JEWEL",    "THAT CLEARS ITS ROW AND COLUMN.", "",
      "FIVE IN A LINE MAKE A BOMB:",  "SWAP IT TO CLEAR A COLOUR.",
  };
  // Lines are 26 px apart from y 160. The empty strings leave blank gaps between the paragraphs.
  int top = 160;
  for (const char* line : lines) {
    DrawTextCentred(image, line, kCentreX, top, {2, Rgb(70, 70, 90), std::nullopt});
    top += 26;
  }
}

void DrawLevelDone(PageImage& image, const PageState& page) {
  // Every position is measured from the y of the button's first sample row. Each level-done row's
  // box therefore moves with wherever that row's check puts its button.
  const int button = CheckOfRow(page.row).first.offset.y;
  DrawParchment(image, {264, button - 172, 584, button + 68});
  DrawTextCentred(image, "LEVEL COMPLETE!", kCentreX, button - 150, kBoxTitle);
  DrawTextCentred(image, "LEVEL " + std::to_string(page.level), kCentreX, button - 108, kBoxLine);
  DrawTextCentred(image, "SCORE " + std::to_string(page.score), kCentreX, button - 84, kBoxLine);
  for (int i = -1; i <= 1; ++i) DrawJewel(image, {kCentreX + i * 40 + 0.5, button - 36.5}, 12, 5);
  DrawBlueButton(image, page.row, "OKAY!", 2);
}

// The text of one notice row: its title, two body lines and the button label.
struct Notice {
  int row;
  std::string_view title;
  std::string_view lines[2];
  std::string_view button;
};

constexpr Notice kNotices[] = {
    {9, "BONUS ROUND!", {"A CHEST OF GEMS", "IS WAITING."}, "CONTINUE"},
    {10, "DAILY TIP", {"SPECIAL JEWELS", "CLEAR MORE."}, "OKAY"},
};

void DrawNotice(PageImage& image, int row) {
  // The row must be in kNotices. DrawOverBoard calls this only for the Notice role, and in
  // kDialogues that role belongs to rows 9 and 10, the two listed here.
  const Notice& notice =
      *std::find_if(std::begin(kNotices), std::end(kNotices), [row](const Notice& n) { return n.row == row; });
  const int button = CheckOfRow(row).first.offset.y;
  DrawParchment(image, {274, button - 132, 574, button + 58});
  DrawTextCentred(image, notice.title, kCentreX, button - 110, kBoxTitle);
  DrawTextCentred(image, notice.lines[0], kCentreX, button - 70, kBoxLine);
  DrawTextCentred(image, notice.lines[1], kCentreX, button - 46, kBoxLine);
  // Notice buttons use text scale 1, against scale 2 for the title and level-done buttons.
  DrawBlueButton(image, row, notice.button, 1);
}

void DrawQuestion(PageImage& image) {
  // This panel is centred on x 450, not kCentreX. Its gold buttons sit at fixed page coordinates
  // rather than coming from a screen check.
  DrawWoodPanel(image, {280, 135, 620, 462});
  DrawTextCentred(image, "LEAVE THE GAME?", 450, 215, {3, Rgb(255, 226, 120), Rgb(10, 40, 5)});
  DrawTextCentred(image, "YOUR PROGRESS", 450, 268, kFeltLine);
  DrawTextCentred(image, "WILL BE LOST.", 450, 292, kFeltLine);
  DrawGoldButton(image, {376, 360, 424, 392}, "NO");
  DrawGoldButton(image, {446, 360, 506, 392}, "YES");
}

void DrawGameOver(PageImage& image, const PageState& page) {
  DrawWoodPanel(image, {250, 55, 600, 545});
  DrawTextCentred(image, "GAME OVER", 425, 130, kFeltTitle);
  DrawTextCentred(image, "NO MOVES LEFT", 425, 200, kFeltLine);
  DrawTextCentred(image, "SCORE " + std::to_string(page.score), 425, 250, kFeltLine);
  DrawTextCentred(image, "LEVEL " + std::to_string(page.level), 425, 280, kFeltLine);
  DrawGoldButton(image, {352, 388, 458, 422}, "RESTART");
}

// Only text is drawn, with no button; the static_assert in dialogues.h ties the Paused role to a
// wait check rather than a click.
void DrawPaused(PageImage& image) {
  DrawWoodPanel(image, {300, 160, 600, 480});
  DrawTextCentred(image, "PAUSED", 450, 270, kFeltTitle);
  DrawTextCentred(image, "BACK IN A MOMENT", 450, 330, kFeltLine);
}

void DrawOverBoard(PageImage& image, const PageState& page) {
  // The board is drawn and dimmed before the overlay, so that the box or panel drawn next keeps
  // its full colours.
  DrawBoardPage(image, page);
  Dim(image);
  switch (DialogueOfRow(page.row).role) {
    case DialogueRole::LevelDone:
      DrawLevelDone(image, page);
      break;
    case DialogueRole::GameOver:
      DrawGameOver(image, page);
      break;
    case DialogueRole::Paused:
      DrawPaused(image);
      break;
    case DialogueRole::Question:
      DrawQuestion(image);
      break;
    case DialogueRole::Notice:
      DrawNotice(image, page.row);
      break;
    case DialogueRole::NewGame:
    case DialogueRole::SidePage:
      break;  // whole pages of their own
  }
}

}  // namespace

void DrawDialoguePage(PageImage& image, const PageState& page) {
  // The row must be 1..13, because DialogueOfRow indexes kDialogues by row - 1.
  const DialogueRole role = DialogueOfRow(page.row).role;
  if (role == DialogueRole::NewGame) {
    DrawTitlePage(image);
  } else if (role == DialogueRole::SidePage) {
    DrawSidePage(image);
  } else {
    DrawOverBoard(image, page);
  }
}

}  // namespace gw::practice
