// RichTextMarkup: reads the small markup of rich-text labels (<font color>, <u [color]>, <a href>,
// <img src width height>, &lt; &gt; &amp;) into styled runs. The text comes from messages and
// servers, so whatever it cannot read stays plain text and nothing in it can fail.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"

namespace plat::ui {

// A picture of the bundle shown inline at the given size in points.
struct RichTextImage {
  std::string name;
  Size size;
  friend bool operator==(const RichTextImage&, const RichTextImage&) = default;
};

struct RichTextRun {
  // UTF-8, entities decoded; empty for a picture.
  std::string text;
  // From <font color>; none: the label's own colour.
  std::optional<Color> color;
  bool underlined = false;
  // From <u color>; none: the colour of the text.
  std::optional<Color> underlineColor;
  // Index into RichText::linkTargets of the innermost enclosing <a>.
  std::optional<std::size_t> link;
  std::optional<RichTextImage> image;
  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

struct RichText {
  std::vector<RichTextRun> runs;
  // One per <a> with an href, in the order they open; two anchors with one target stay apart.
  std::vector<std::string> linkTargets;
};

// Unknown elements stay as text; a closing tag without its opening one is dropped; elements
// left open run to the end. Nesting deeper than kMaxRichTextDepth ignores the deeper tags.
inline constexpr std::size_t kMaxRichTextDepth = 32;
// Picture sides are clamped to 0..kMaxRichTextImageSide (the layout works in 32-bit fixed
// point); a side that cannot be read is 0.
inline constexpr double kMaxRichTextImageSide = 4096;
[[nodiscard]] RichText parseRichText(std::string_view markup);

}  // namespace plat::ui
