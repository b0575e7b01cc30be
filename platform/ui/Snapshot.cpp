#include "ui/Snapshot.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "ui/DrawContext.h"
#include "ui/ImageDrawing.h"

namespace plat::ui {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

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

void drawTree(cairo_t* cairo, const View& view) {
  if (view.isHidden() || view.alpha() <= 0) return;
  if (view.alpha() >= 1) {
    drawContent(cairo, view);
    return;
  }
  // A group, so overlapping subviews fade as one picture rather than showing through each other.
  cairo_push_group(cairo);
  drawContent(cairo, view);
  cairo_pop_group_to_source(cairo);
  cairo_paint_with_alpha(cairo, view.alpha());
}

}  // namespace

bool snapshot(const View& root, const std::filesystem::path& path, double scale) {
  return snapshot(std::vector<const View*>{&root}, path, scale);
}

bool snapshot(const std::vector<const View*>& roots, const std::filesystem::path& path, double scale) {
  if (roots.empty()) return false;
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
