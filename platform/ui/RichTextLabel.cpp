/*
 * Keeps the markup and its parsed runs in step: setText repairs the bytes and parses once, and
 * every reader works from the runs. For layout and drawing, styled() flattens the runs into one
 * string with one TextStyle per run. Pango measures or draws that string and calls back with a run
 * index to paint each picture.
 */
#include "ui/RichTextLabel.h"

#include <glib.h>

#include <algorithm>
#include <limits>

#include "ui/DrawContext.h"
#include "ui/Image.h"
#include "ui/ImageDrawing.h"
#include "ui/PangoTextMetrics.h"
#include "ui/RichTextLabelDelegate.h"

namespace plat::ui {
namespace {

// U+FFFC OBJECT REPLACEMENT CHARACTER stands for a picture in the laid-out text.
constexpr std::string_view kPictureCharacter = "\xEF\xBF\xBC";

std::string validUtf8(std::string text) {
  // Valid text is returned as it is; otherwise glib builds a repaired copy, which is copied out
  // and then released with g_free.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

}  // namespace

RichTextLabel::RichTextLabel(Rect frame) : View(frame) {}

void RichTextLabel::setText(std::string markup) {
  markup_ = validUtf8(std::move(markup));
  parsed_ = parseRichText(markup_);
}

std::string RichTextLabel::plainText() const {
  std::string result;
  // Picture runs carry empty text, so they add nothing.
  for (const RichTextRun& run : parsed_.runs) result += run.text;
  return result;
}

std::vector<RichTextLink> RichTextLabel::links() const {
  std::vector<RichTextLink> result;
  std::vector<std::size_t> seen;
  // Runs sharing a link index merge: <a href=x>a<u>b</u></a> gives one link with text ab, while
  // two anchors to x stay two entries. seen[k] is the link index of result[k].
  for (const RichTextRun& run : parsed_.runs) {
    if (!run.link || run.text.empty()) continue;
    const auto at = std::find(seen.begin(), seen.end(), *run.link);
    if (at != seen.end()) {
      result[static_cast<std::size_t>(at - seen.begin())].text += run.text;
      continue;
    }
    // A link looks the way its first stretch of text does.
    seen.push_back(*run.link);
    result.push_back({parsed_.linkTargets[*run.link], run.text, run.color.value_or(textColor_), run.underlined});
  }
  return result;
}

Size RichTextLabel::optimumSize() const {
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  // A width of zero or less is passed as unbounded.
  const double width = bounds().size.width > 0 ? bounds().size.width : kUnbounded;
  const Styled laidOut = styled();
  return PangoTextMetrics::shared().measureStyledText(laidOut.text, laidOut.styles, font_, {width, kUnbounded});
}

bool RichTextLabel::selectLink(std::string_view target) {
  const auto shown = links();
  const bool found = std::any_of(shown.begin(), shown.end(),
                                 [target](const RichTextLink& link) { return link.target == target; });
  if (!found) return false;
  if (auto listener = delegate()) listener->didSelectLink(*this, std::string(target));
  return true;
}

RichTextLabel::Styled RichTextLabel::styled() const {
  Styled result;
  for (const RichTextRun& run : parsed_.runs) {
    // start and end are byte offsets, and styles[k] belongs to runs[k], which drawRect relies on.
    // Runs ab, a picture and c give ranges [0,2), [2,5) and [5,6).
    TextStyle style{.start = result.text.size(),
                    .color = run.color,
                    .underlined = run.underlined,
                    .underlineColor = run.underlineColor};
    if (run.image) {
      result.text += kPictureCharacter;
      style.box = run.image->size;
    } else {
      result.text += run.text;
    }
    style.end = result.text.size();
    result.styles.push_back(style);
  }
  return result;
}

void RichTextLabel::drawRect(Rect rect, DrawContext& context) const {
  const Styled laidOut = styled();
  PangoTextMetrics::shared().drawStyledText(
      context.native(), laidOut.text, laidOut.styles, font_, textColor_, rect, textAlignment_,
      [&](std::size_t index, Rect box) {
        // index is a run index; a picture whose name finds no image leaves its box empty.
        const auto& image = parsed_.runs[index].image;
        if (!image) return;
        if (const auto picture = Image::named(image->name)) drawImage(context, *picture, box);
      });
}

}  // namespace plat::ui
