// DrawContext: what a view's drawRect draws with, over a Cairo context borrowed for one drawing
// pass (Snapshot owns it). Coordinates are the view's bounds coordinates in points.
#pragma once

#include "ui/Color.h"
#include "ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace plat::ui {

class DrawContext {
 public:
  explicit DrawContext(cairo_t* cairo) noexcept : cairo_(cairo) {}
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  void fillRect(Rect rect, Color color);
  void strokeRect(Rect rect, Color color, double lineWidth);
  // The radius is capped at half the shorter side, as the phone's layers do.
  void fillRoundedRect(Rect rect, double radius, Color color);
  void strokeRoundedRect(Rect rect, double radius, Color color, double lineWidth);
  void strokeLine(Point from, Point to, Color color, double lineWidth);
  // Narrows the drawing area until the caller's enclosing save is restored.
  void clipToRoundedRect(Rect rect, double radius);

  // For drawing this class does not offer (text through Pango).
  cairo_t* native() const noexcept { return cairo_; }

 private:
  void roundedRectPath(Rect rect, double radius);
  void setColor(Color color);

  cairo_t* cairo_;
};

}  // namespace plat::ui
