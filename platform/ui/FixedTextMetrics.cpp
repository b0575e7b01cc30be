/*
 * Measures text with fixed advances instead of a font engine. shape decodes UTF-8 into one glyph
 * per character, with a half or full advance. wrap breaks the glyphs into lines no wider than a
 * limit and returns each line's width. measureText turns those widths into a size in whole points.
 * Line height and descender are fixed fractions of the font size.
 */
#include "ui/FixedTextMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace plat::ui {

namespace {

struct Glyph {
  double advance = 0;
  bool space = false;
  bool wide = false;
  bool newline = false;
};

// Characters in these ranges get the full advance and allow a line break on either side.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// One glyph per code point; a malformed byte counts as one narrow character.
std::vector<Glyph> shape(std::string_view utf8, double size) {
  std::vector<Glyph> glyphs;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four. A stray continuation byte counts as one.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    size_t used = 1;
    for (; used < length && i + used < utf8.size(); ++used) {
      const auto next = static_cast<unsigned char>(utf8[i + used]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    // For a cut-short or interrupted sequence, only the lead byte is taken, as its own character;
    // the bytes after it are read again as new characters.
    if (used != length) {
      c = lead;
      used = 1;
    }
    i += used;
    Glyph glyph;
    glyph.newline = c == '\n';
    glyph.space = c == ' ';
    glyph.wide = isWide(c);
    // At size 20, "a中" advances 10 + 20 = 30, and a newline advances nothing.
    glyph.advance = glyph.newline ? 0 : glyph.wide ? size : size / 2;
    glyphs.push_back(glyph);
  }
  return glyphs;
}

// The width without the spaces hanging at the end.
double lineWidth(const std::vector<Glyph>& line, size_t end) {
  while (end > 0 && line[end - 1].space) --end;
  double width = 0;
  for (size_t i = 0; i < end; ++i) width += line[i].advance;
  return width;
}

double fullWidth(const std::vector<Glyph>& line) {
  double width = 0;
  for (const Glyph& glyph : line) width += glyph.advance;
  return width;
}

// Where a line may break before glyph `i`: after a space, or next to a wide character.
bool breaksBefore(const std::vector<Glyph>& line, size_t i) {
  return line[i - 1].space || line[i - 1].wide || line[i].wide;
}

std::vector<double> wrap(const std::vector<Glyph>& glyphs, double maxWidth, LineBreakMode mode) {
  std::vector<double> widths;
  std::vector<Glyph> line;
  for (const Glyph& glyph : glyphs) {
    if (glyph.newline) {
      widths.push_back(lineWidth(line, line.size()));
      line.clear();
      continue;
    }
    // A space never triggers a break: it joins the line even past the limit, and lineWidth later
    // drops it as trailing. The overflow test uses the full width, spaces included.
    if (!line.empty() && !glyph.space && fullWidth(line) + glyph.advance > maxWidth) {
      size_t cut = line.size();
      if (mode != LineBreakMode::charWrap) {
        line.push_back(glyph);
        // The incoming glyph is appended for a moment so breaksBefore can test the gap before it;
        // the walk stops at the last allowed break. If none is found, or in charWrap mode, the cut
        // falls just before the incoming glyph. Example at size 20, limit 50, "ab cde": e
        // overflows, and the cut lands after the space, giving widths 20 ("ab") and then 30
        // ("cde").
        size_t i = line.size() - 1;
        while (i > 0 && !breaksBefore(line, i)) --i;
        line.pop_back();
        if (i > 0) cut = i;
      }
      widths.push_back(lineWidth(line, cut));
      // What follows the cut carries on as the start of the next line.
      line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    line.push_back(glyph);
  }
  widths.push_back(lineWidth(line, line.size()));
  return widths;
}

}  // namespace

Size FixedTextMetrics::measureText(std::string_view utf8, const Font& font) const {
  // Empty text measures zero, not one line high.
  if (utf8.empty()) return {};
  double width = 0;
  for (const Glyph& glyph : shape(utf8, font.size())) width += glyph.advance;
  // Newlines advance nothing here, so text with several lines measures as a single line.
  return {std::ceil(width), std::ceil(lineHeight(font))};
}

Size FixedTextMetrics::measureText(std::string_view utf8, const Font& font, Size constraint,
                                   LineBreakMode mode) const {
  if (utf8.empty()) return {};
  const std::vector<double> widths = wrap(shape(utf8, font.size()), constraint.width, mode);
  const double line = lineHeight(font);
  // Compared as doubles: an unbounded height does not fit in size_t.
  const double fitting = std::max(1.0, std::floor(constraint.height / line));
  // The kept count is the smaller of the line count and the lines that fit: five lines with room
  // for two keep two, and an unbounded height keeps all five.
  const size_t kept = std::min(static_cast<double>(widths.size()), fitting) == fitting
                          ? static_cast<size_t>(fitting)
                          : widths.size();
  // The width is the widest kept line, and the height is the kept lines times the line height,
  // both rounded up.
  const double width = *std::max_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(kept));
  return {std::ceil(width), std::ceil(line * static_cast<double>(kept))};
}

// At size 16 the line height is 20 and the descender is -4.
double FixedTextMetrics::lineHeight(const Font& font) const { return font.size() * 5 / 4; }

double FixedTextMetrics::descender(const Font& font) const { return -font.size() / 4; }

}  // namespace plat::ui
