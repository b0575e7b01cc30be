/*
 * Builds a fontconfig configuration from only the pinned font files, and a FreeType Pango font map
 * and context with hinting and glyph rounding off and a fixed language and direction. Impl makes
 * plain, wrapped and styled layouts from that context. keptLines decides which lines fit a height
 * limit, and every measure and draw path goes through it, so measured and drawn text keep the same
 * lines. Drawing places each kept line by its baseline on a caller's cairo context.
 */
#include "ui/PangoTextMetrics.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat::ui {

namespace {

// Debian's fonts-wqy-microhei and fonts-urw-base35.
constexpr const char* kPinnedFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
};

// Deleters that let unique_ptr release each kind of Pango, cairo and fontconfig object with its
// own free function.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FcConfigDestroyer {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct LayoutIterFree {
  void operator()(PangoLayoutIter* i) const { pango_layout_iter_free(i); }
};
struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};

using FontMapPtr = std::unique_ptr<PangoFontMap, GObjectUnref>;
using ContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigDestroyer>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;
using LayoutIterPtr = std::unique_ptr<PangoLayoutIter, LayoutIterFree>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, FontOptionsDestroy>;

// Pango units, clamped so "unbounded" constraints stay within int.
int toPango(double points) {
  // A constraint of 1e9 points would be 1e9 * PANGO_SCALE units, past int; the clamp caps it at
  // INT_MAX / 2 and turns negative lengths into 0.
  constexpr double kLimit = INT_MAX / 2;
  return static_cast<int>(std::clamp(points * PANGO_SCALE, 0.0, kLimit));
}

double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

FontDescriptionPtr describe(const Font& font) {
  FontDescriptionPtr description(pango_font_description_new());
  pango_font_description_set_family(description.get(), font.family().c_str());
  pango_font_description_set_weight(description.get(),
                                    font.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Absolute: one point is one user-space unit, whatever the screen resolution.
  pango_font_description_set_absolute_size(description.get(), font.size() * PANGO_SCALE);
  return description;
}

// An alignment value outside the enumerators also falls through to left.
PangoAlignment toPango(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::right:
      return PANGO_ALIGN_RIGHT;
    case TextAlignment::left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

// Width and height in Pango units; both stay 0 only if no line is visited.
struct Extent {
  int width = 0;
  int height = 0;
};

// Visits the lines that fit in the height, and always the first; returns their extent in Pango
// units. Measuring and drawing both go through here so they keep the same lines.
template <class Visit>
Extent keptLines(PangoLayout* layout, int heightLimit, Visit visit) {
  Extent extent;
  const LayoutIterPtr iter(pango_layout_get_iter(layout));
  do {
    PangoRectangle line{};
    pango_layout_iter_get_line_extents(iter.get(), nullptr, &line);
    // The height test keeps the first line even when it alone passes the limit. Later lines are
    // cut, with all after them, once their bottom passes it: with 20-point lines and a 50-point
    // limit, two lines are kept (bottom 40) and the third, ending at 60, is dropped.
    if (extent.height > 0 && line.y + line.height > heightLimit) break;
    extent.width = std::max(extent.width, line.width);
    // The bottom of the last kept line, measured from the layout's top, so any space above the
    // first line is counted.
    extent.height = line.y + line.height;
    visit(iter.get(), line);
  } while (pango_layout_iter_next_line(iter.get()));
  return extent;
}

Extent keptLines(PangoLayout* layout, int heightLimit) {
  return keptLines(layout, heightLimit, [](PangoLayoutIter*, const PangoRectangle&) {});
}

// Draws the kept lines with their left edge at `left` and the first line's top at `top`.
void showLines(cairo_t* cairo, PangoLayout* layout, int heightLimit, Color color, double left, double top) {
  // Saving and restoring keeps the source colour and current point from leaking into the caller's
  // cairo state.
  cairo_save(cairo);
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
  keptLines(layout, heightLimit, [&](PangoLayoutIter* iter, const PangoRectangle& line) {
    // Lines are placed by their baseline; x already includes the alignment offset.
    cairo_move_to(cairo, left + toPoints(line.x), top + toPoints(pango_layout_iter_get_baseline(iter)));
    pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(iter));
  });
  cairo_restore(cairo);
}

guint16 toPango16(double component) {
  // Components outside 0 to 1 are clamped first; 0.5 becomes lround(32767.5) = 32768.
  return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535));
}

void insert(PangoAttrList* list, PangoAttribute* attribute, const TextStyle& style) {
  // Pango attribute ranges are byte offsets into the UTF-8 text, so start and end are used as byte
  // indexes.
  attribute->start_index = static_cast<guint>(style.start);
  attribute->end_index = static_cast<guint>(style.end);
  pango_attr_list_insert(list, attribute);
}


}  // namespace

// Members are destroyed in reverse order: the context first, then the font map, then the
// configuration.
struct PangoTextMetrics::Impl {
  FcConfigPtr config;
  FontMapPtr fontMap;
  ContextPtr context;

  [[nodiscard]] LayoutPtr layout(std::string_view utf8, const Font& font) const {
    LayoutPtr result(pango_layout_new(context.get()));
    // The length is passed explicitly, so the string_view need not be null-terminated.
    pango_layout_set_text(result.get(), utf8.data(), static_cast<int>(utf8.size()));
    const FontDescriptionPtr description = describe(font);
    pango_layout_set_font_description(result.get(), description.get());
    return result;
  }

  // Wrapped to constraint.width; tail truncation also ellipsizes the last line that fits.
  [[nodiscard]] LayoutPtr wrapped(std::string_view utf8, const Font& font, Size constraint,
                                  LineBreakMode mode) const {
    LayoutPtr result = layout(utf8, font);
    pango_layout_set_width(result.get(), toPango(constraint.width));
    if (mode == LineBreakMode::charWrap) {
      pango_layout_set_wrap(result.get(), PANGO_WRAP_CHAR);
    } else {
      // Word wrapping still breaks inside a word longer than the width.
      pango_layout_set_wrap(result.get(), PANGO_WRAP_WORD_CHAR);
    }
    if (mode == LineBreakMode::tailTruncation) {
      pango_layout_set_ellipsize(result.get(), PANGO_ELLIPSIZE_END);
      // The height is set only for tail truncation, so Pango ellipsizes the last line that fits;
      // in the other modes every line is laid out and keptLines does the cutting.
      pango_layout_set_height(result.get(), toPango(constraint.height));
    }
    return result;
  }

  [[nodiscard]] LayoutPtr styled(std::string_view utf8, const std::vector<TextStyle>& styles,
                                 const Font& font, double width) const {
    // A height of 0 with word wrap sets no ellipsizing, so the layout is cut only by keptLines at
    // the caller's height.
    LayoutPtr result = wrapped(utf8, font, {width, 0}, LineBreakMode::wordWrap);
    PangoAttrList* list = pango_attr_list_new();
    for (const TextStyle& style : styles) {
      if (const auto color = style.color) {
        insert(list, pango_attr_foreground_new(toPango16(color->red), toPango16(color->green), toPango16(color->blue)),
               style);
        // Pango keeps a colour's alpha apart.
        insert(list, pango_attr_foreground_alpha_new(toPango16(color->alpha)), style);
      }
      if (style.underlined) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), style);
      if (const auto color = style.underlineColor) {
        insert(list,
               pango_attr_underline_color_new(toPango16(color->red), toPango16(color->green), toPango16(color->blue)),
               style);
      }
      if (style.box) {
        // y is minus the height, so the reserved rectangle rises from the baseline; the same
        // rectangle serves as ink and logical extent, and the glyph space it leaves is what
        // drawBox later fills.
        const PangoRectangle box{0, -toPango(style.box->height), toPango(style.box->width),
                                 toPango(style.box->height)};
        insert(list, pango_attr_shape_new(&box, &box), style);
      }
    }
    // The layout keeps its own reference to the list, so the local one is released right after.
    pango_layout_set_attributes(result.get(), list);
    pango_attr_list_unref(list);
    return result;
  }
};

// Each step needs the one before: the font files go into the configuration, the configuration into
// the font map, and the context is made from the font map. Any failure throws before the object
// exists, and impl_ then releases what was already built.
PangoTextMetrics::PangoTextMetrics() : impl_(std::make_unique<Impl>()) {
  impl_->config.reset(FcConfigCreate());
  if (!impl_->config) throw std::runtime_error("fontconfig: cannot create a configuration");
  for (const char* file : kPinnedFontFiles) {
    const auto* name = reinterpret_cast<const FcChar8*>(file);
    // FcFalse means the file could not be read or added; the constructor stops rather than lay
    // text out with fallback fonts.
    if (FcConfigAppFontAddFile(impl_->config.get(), name) == FcFalse)
      throw std::runtime_error(std::string("missing pinned font file ") + file);
  }
  impl_->fontMap.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  if (!impl_->fontMap) throw std::runtime_error("pango: no FreeType font map");
  // The font map takes its own reference to the configuration.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(impl_->fontMap.get()), impl_->config.get());
  impl_->context.reset(pango_font_map_create_context(impl_->fontMap.get()));

  const FontOptionsPtr options(cairo_font_options_create());
  // Unhinted metrics, no hint style and unrounded glyph positions keep advances fractional and the
  // same at every scale.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(impl_->context.get(), options.get());
  pango_context_set_round_glyph_positions(impl_->context.get(), FALSE);
  // Line breaking and fallback follow the language; fix it rather than take the locale's.
  pango_context_set_language(impl_->context.get(), pango_language_from_string("zh-cn"));
  // A fixed left-to-right base direction stops the first strong character of the text from
  // choosing the paragraph direction.
  pango_context_set_base_dir(impl_->context.get(), PANGO_DIRECTION_LTR);
}

PangoTextMetrics::~PangoTextMetrics() = default;

const PangoTextMetrics& PangoTextMetrics::shared() {
  // A function-local static is built once, on the first call; if the constructor throws, the next
  // call tries again.
  static const PangoTextMetrics instance;
  return instance;
}

Size PangoTextMetrics::measureText(std::string_view utf8, const Font& font) const {
  // Empty text measures as zero without building a layout, though one line of an empty layout has
  // height; lineHeight relies on that.
  if (utf8.empty()) return {};
  const LayoutPtr layout = impl_->layout(utf8, font);
  PangoRectangle logical{};
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  // Rounded up to whole points: a logical width of 10.2 points reports 11.
  return {std::ceil(toPoints(logical.width)), std::ceil(toPoints(logical.height))};
}

Size PangoTextMetrics::measureText(std::string_view utf8, const Font& font, Size constraint,
                                   LineBreakMode mode) const {
  if (utf8.empty()) return {};
  const LayoutPtr layout = impl_->wrapped(utf8, font, constraint, mode);
  // The height limit applies in every mode, so word- and char-wrapped text is cut to the lines
  // that fit just as truncated text is.
  const Extent extent = keptLines(layout.get(), toPango(constraint.height));
  return {std::ceil(toPoints(extent.width)), std::ceil(toPoints(extent.height))};
}

void PangoTextMetrics::drawText(cairo_t* cairo, std::string_view utf8, const Font& font,
                                Color color, Rect rect, double maxHeight,
                                TextAlignment alignment, LineBreakMode mode) const {
  if (utf8.empty()) return;
  // The same wrapped layout and limit as measureText with {rect.width, maxHeight}, so the drawn
  // lines are the measured ones.
  const LayoutPtr layout = impl_->wrapped(utf8, font, {rect.width(), maxHeight}, mode);
  pango_layout_set_alignment(layout.get(), toPango(alignment));
  const int heightLimit = toPango(maxHeight);
  const double textHeight = toPoints(keptLines(layout.get(), heightLimit).height);
  // Centring the kept block: a 44-point rect with 20 points of text starts 12 points below
  // rect.minY; text taller than the rect starts above it.
  const double top = rect.minY() + (rect.height() - textHeight) / 2;

  // The left edge is rect.minX; each line's own x already carries its offset for the alignment.
  showLines(cairo, layout.get(), heightLimit, color, rect.minX(), top);
}

Size PangoTextMetrics::measureStyledText(std::string_view utf8, const std::vector<TextStyle>& styles,
                                         const Font& font, Size constraint) const {
  if (utf8.empty()) return {};
  const LayoutPtr layout = impl_->styled(utf8, styles, font, constraint.width);
  const Extent extent = keptLines(layout.get(), toPango(constraint.height));
  return {std::ceil(toPoints(extent.width)), std::ceil(toPoints(extent.height))};
}

void PangoTextMetrics::drawStyledText(cairo_t* cairo, std::string_view utf8,
                                      const std::vector<TextStyle>& styles, const Font& font,
                                      Color color, Rect rect, TextAlignment alignment,
                                      const std::function<void(std::size_t, Rect)>& drawBox) const {
  if (utf8.empty()) return;
  const LayoutPtr layout = impl_->styled(utf8, styles, font, rect.width());
  pango_layout_set_alignment(layout.get(), toPango(alignment));
  const int heightLimit = toPango(rect.height());
  // Text is drawn from the top of rect, not centred, and the kept height is measured afterwards to
  // filter the boxes.
  showLines(cairo, layout.get(), heightLimit, color, rect.minX(), rect.minY());
  const double keptHeight = toPoints(keptLines(layout.get(), heightLimit).height);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (!styles[i].box) continue;
    PangoRectangle at{};
    // The logical rectangle of the box's first character, in Pango units relative to the layout's
    // top left.
    pango_layout_index_to_pos(layout.get(), static_cast<int>(styles[i].start), &at);
    const Size box = *styles[i].box;
    // Boxes sit on the baseline, which is the bottom of their logical extent.
    const Rect where{{rect.minX() + toPoints(at.x), rect.minY() + toPoints(at.y + at.height) - box.height}, box};
    // A box whose top is at or below the bottom of the last kept line lies on a cut line and is
    // not handed to drawBox.
    if (where.minY() < rect.minY() + keptHeight) drawBox(i, where);
  }
}

// From an empty line of a layout rather than the font metrics, which Pango takes from the
// fontset for the language and which can disagree with the lines it lays out.
double PangoTextMetrics::lineHeight(const Font& font) const {
  // An empty layout still has one line, whose logical height is the line height for this font.
  const LayoutPtr layout = impl_->layout("", font);
  PangoRectangle logical{};
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return toPoints(logical.height);
}

double PangoTextMetrics::descender(const Font& font) const {
  const LayoutPtr layout = impl_->layout("", font);
  PangoRectangle logical{};
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  // The part of the line below the baseline, made negative: a 24-point line with its baseline at
  // 19 gives -5.
  return -toPoints(logical.height - pango_layout_get_baseline(layout.get()));
}

}  // namespace plat::ui
