#include "ui/Snapshot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ui/DrawContext.h"
#include "ui/ImageDrawing.h"

namespace plat::ui {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

void drawTree(cairo_t* cairo, const View& view);

// From the superview's coordinates into the subview's bounds coordinates: about the centre.
void place(cairo_t* cairo, const View& view) {
  const Affine& t = view.transform();
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_translate(cairo, view.center().x, view.center().y);
  cairo_transform(cairo, &matrix);
  cairo_translate(cairo, -view.bounds().midX(), -view.bounds().midY());
}

void drawContent(cairo_t* cairo, const View& view) {
  DrawContext context(cairo);
  const Layer& layer = view.layer();
  const Rect bounds = view.bounds();
  if (!layer.backgroundColor().isClear()) context.fillRoundedRect(bounds, layer.cornerRadius(), layer.backgroundColor());
  if (layer.contents()) {
    cairo_save(cairo);
    context.clipToRoundedRect(bounds, layer.masksToBounds() ? layer.cornerRadius() : 0);
    drawImage(context, *layer.contents(), bounds);
    cairo_restore(cairo);
  }
  cairo_save(cairo);
  // Own content never spills out of the view, unlike its subviews.
  context.clipToRoundedRect(bounds, 0);
  view.drawRect(bounds, context);
  cairo_restore(cairo);

  cairo_save(cairo);
  if (layer.masksToBounds()) context.clipToRoundedRect(bounds, layer.cornerRadius());
  for (const auto& subview : view.subviews()) {
    cairo_save(cairo);
    place(cairo, *subview);
    drawTree(cairo, *subview);
    cairo_restore(cairo);
  }
  cairo_restore(cairo);

  // The border lies inside the bounds and above the subviews.
  if (layer.borderWidth() > 0) {
    const double half = layer.borderWidth() / 2;
    context.strokeRoundedRect(bounds.insetBy(half, half), layer.cornerRadius() - half, layer.borderColor(),
                              layer.borderWidth());
  }
}

bool castsShadow(const Layer& layer) { return layer.shadowOpacity() > 0 && !layer.shadowColor().isClear(); }

// The shadow takes the shape of everything the view drew. Cairo has no blur, so the shape is
// laid down at points spread over the blur radius and the coverage added up: the middle gets the
// full shadow, the rim fades out.
void drawShadow(cairo_t* cairo, cairo_pattern_t* picture, const Layer& layer, double alpha) {
  const double radius = std::max(layer.shadowRadius(), 0.0);
  std::vector<Point> taps{{0, 0}};
  if (radius > 0) {
    constexpr int kPerRing = 8;
    for (const double ring : {radius / 2, radius}) {
      for (int i = 0; i < kPerRing; ++i) {
        const double angle = 2 * std::numbers::pi * i / kPerRing;
        taps.push_back({ring * std::cos(angle), ring * std::sin(angle)});
      }
    }
  }
  const Color color = layer.shadowColor();
  const double share = color.alpha * std::min(layer.shadowOpacity(), 1.0) * alpha / static_cast<double>(taps.size());
  cairo_push_group(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_ADD);
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, share);
  for (const Point tap : taps) {
    cairo_save(cairo);
    cairo_translate(cairo, layer.shadowOffset().width + tap.x, layer.shadowOffset().height + tap.y);
    cairo_mask(cairo, picture);
    cairo_restore(cairo);
  }
  cairo_pop_group_to_source(cairo);
  cairo_paint(cairo);
}

void drawTree(cairo_t* cairo, const View& view) {
  if (view.isHidden() || view.alpha() <= 0) return;
  const bool shadow = castsShadow(view.layer());
  if (view.alpha() >= 1 && !shadow) {
    drawContent(cairo, view);
    return;
  }
  // A group, so overlapping subviews fade as one picture rather than showing through each other,
  // and so the shadow can take the picture's shape.
  cairo_push_group(cairo);
  drawContent(cairo, view);
  const PatternPtr picture(cairo_pop_group(cairo), &cairo_pattern_destroy);
  if (shadow) drawShadow(cairo, picture.get(), view.layer(), view.alpha());
  cairo_set_source(cairo, picture.get());
  cairo_paint_with_alpha(cairo, view.alpha());
}

}  // namespace

bool snapshot(View& root, const std::filesystem::path& path, double scale) {
  return snapshot(std::vector<View*>{&root}, path, scale);
}

bool snapshot(const std::vector<View*>& roots, const std::filesystem::path& path, double scale) {
  if (roots.empty()) return false;
  for (View* root : roots) root->layoutIfNeeded();
  const Rect bounds = roots.front()->bounds();
  const int width = static_cast<int>(std::ceil(bounds.width() * scale));
  const int height = static_cast<int>(std::ceil(bounds.height() * scale));
  if (width <= 0 || height <= 0) return false;
  const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  const CairoPtr cairo(cairo_create(surface.get()), &cairo_destroy);
  cairo_scale(cairo.get(), scale, scale);
  cairo_translate(cairo.get(), -bounds.minX(), -bounds.minY());
  for (const View* root : roots) drawTree(cairo.get(), *root);
  cairo_surface_flush(surface.get());
  return cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace plat::ui
