#pragma once
// The screen checks tried at every origin of a picture, a row of origins at a
// time, in time and memory bounded by the picture's size whatever it shows:
// each pixel is classed once by the colours the checks look for, and only
// the rows of classes that the checks' points reach from one row of origins
// are kept.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/screen_copy.h"

namespace gw::inspect {

// An origin at which no screen fits.
constexpr std::uint8_t kNoScreen = 0;

class ScreenScan {
 public:
  explicit ScreenScan(const ScreenCopy& copy);

  // Every origin at which some check could have both points on the picture.
  const Rect& Origins() const { return origins_; }

  // The next row of Origins(), top to bottom: for each of its origins, the
  // row number (1 to 14) of the check a turn recognises there (RecogniseScreen)
  // when both of that check's points lie on the picture and, for the gate,
  // when it passes; kNoScreen otherwise.
  const std::vector<std::uint8_t>& NextRow();

 private:
  // The kept colour classes of a picture row; null for a row off the picture.
  const std::uint16_t* ClassRow(std::int32_t y) const;
  void KeepPictureRow(std::int32_t y);
  struct Span {
    std::size_t from = 0;
    std::size_t to = 0;
  };
  // The origins of a row, by index, for which a point `dx` to their right
  // falls within the picture's columns.
  Span OnPicture(std::int32_t dx) const;
  // Marks the origins of a row at which this check is the first recognised.
  void MarkCheck(std::size_t check, std::int32_t originY);

  const ScreenCopy& copy_;
  Rect origins_;
  std::int32_t nextOriginY_;
  std::int32_t nextPictureY_;
  std::int32_t keptRows_;
  std::vector<std::uint16_t> classes_;  // a ring of picture rows
  std::vector<std::uint8_t> screens_;
};

}  // namespace gw::inspect
