/*
 * Implements the drawing calls on Cairo. Each fill, stroke or clip first builds a fresh path, then
 * sets the source colour where colour is used, and then fills, strokes or clips. A plain rect is
 * drawn as a rounded rect of radius zero.
 */
#include "ui/DrawContext.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace plat::ui {

void DrawContext::fillRect(Rect rect, Color color) { fillRoundedRect(rect, 0, color); }

void DrawContext::strokeRect(Rect rect, Color color, double lineWidth) {
  strokeRoundedRect(rect, 0, color, lineWidth);
}

void DrawContext::fillRoundedRect(Rect rect, double radius, Color color) {
  roundedRectPath(rect, radius);
  setColor(color);
  cairo_fill(cairo_);
}

void DrawContext::strokeRoundedRect(Rect rect, double radius, Color color, double lineWidth) {
  roundedRectPath(rect, radius);
  setColor(color);
  cairo_set_line_width(cairo_, lineWidth);
  cairo_stroke(cairo_);
}

void DrawContext::strokeLine(Point from, Point to, Color color, double lineWidth) {
  // A new path drops any leftover one, so only this line is stroked.
  cairo_new_path(cairo_);
  cairo_move_to(cairo_, from.x, from.y);
  cairo_line_to(cairo_, to.x, to.y);
  setColor(color);
  cairo_set_line_width(cairo_, lineWidth);
  cairo_stroke(cairo_);
}

void DrawContext::clipToRoundedRect(Rect rect, double radius) {
  roundedRectPath(rect, radius);
  cairo_clip(cairo_);
}

void DrawContext::roundedRectPath(Rect rect, double radius) {
  cairo_new_path(cairo_);
  // A 100×40 rect with radius 30 gets radius 20, so its short ends become half circles; a radius
  // of zero or below draws a sharp rectangle.
  const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
  if (r <= 0) {
    cairo_rectangle(cairo_, rect.minX(), rect.minY(), rect.width(), rect.height());
    return;
  }
  constexpr double kQuarter = std::numbers::pi / 2;
  // The corners run clockwise from the top right, with angles in radians and y growing downwards.
  // Cairo joins each arc to the one before with a straight edge, and close_path adds the last
  // edge.
  cairo_arc(cairo_, rect.maxX() - r, rect.minY() + r, r, -kQuarter, 0);
  cairo_arc(cairo_, rect.maxX() - r, rect.maxY() - r, r, 0, kQuarter);
  cairo_arc(cairo_, rect.minX() + r, rect.maxY() - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cairo_, rect.minX() + r, rect.minY() + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cairo_);
}

void DrawContext::setColor(Color color) {
  // The components go to Cairo as stored.
  cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
}

}  // namespace plat::ui
