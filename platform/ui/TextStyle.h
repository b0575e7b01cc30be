// TextStyle: how one stretch of a text draws apart from the text's own font and colour, for
// PangoTextMetrics' styled text: another colour, an underline, or an inline box (a picture).
#pragma once

#include <cstddef>
#include <optional>

#include "ui/Color.h"
#include "ui/Geometry.h"

namespace plat::ui {

struct TextStyle {
  // Bytes [start, end) of the UTF-8 text.
  std::size_t start = 0;
  std::size_t end = 0;
  std::optional<Color> color;
  bool underlined = false;
  // None: the line takes the colour of the text.
  std::optional<Color> underlineColor;
  // The stretch lays out as one box of this size sitting on the baseline; its glyphs are not drawn.
  std::optional<Size> box;
};

}  // namespace plat::ui
