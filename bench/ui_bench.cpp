// Rendering a screen of 200 labels through the view tree, against the bare Cairo and Pango
// calls that draw the same text to the same PNG. Prints how many times slower the tree is.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RunTimesReporter.h"
#include "foundation/TemporaryFolder.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

// The ui layer keeps Pango's headers private, so the bench declares the few calls it makes;
// the libraries come with plat_ui.

namespace {


using plat::ui::Rect;

// 200 labels in 2 columns make 100 rows of 160 by 20 points, a 320 by 2000 canvas, drawn at scale
// 2 into a 640 by 4000 pixel image.
constexpr int kLabels = 200;
constexpr int kColumns = 2;
constexpr double kWidth = 160;
constexpr double kHeight = 20;
constexpr double kScale = 2;

// The font is built once on first use, so both benchmarks share it and only the first iteration
// pays for the lookup.
const plat::ui::Font& font() {
  static const plat::ui::Font value = plat::ui::Font::named("Helvetica", 14);
  return value;
}

// Cells fill row by row: label 5 sits in column 1 of row 2, at (160, 40).
Rect cell(int i) {
  return {{(i % kColumns) * kWidth, (i / kColumns) * kHeight}, {kWidth, kHeight}};
}

std::string text(int i) { return "Contact number " + std::to_string(i); }

// One folder serves the whole run, and each iteration overwrites the same file name, so files do
// not pile up.
const plat::TemporaryFolder& folder() {
  static const plat::TemporaryFolder value("ui_bench");
  return value;
}

void viewTree(benchmark::State& state) {
  const auto path = folder().path() / "tree.png";
  for (auto _ : state) {
    // The tree is rebuilt in each iteration, so the time covers making the views, layout and the
    // snapshot to PNG.
    auto root = plat::ui::View::make({{0, 0}, {kWidth * kColumns, kHeight * kLabels / kColumns}});
    root->setBackgroundColor(plat::ui::Color::white());
    for (int i = 0; i < kLabels; ++i) {
      auto label = std::make_shared<plat::ui::Label>(cell(i));
      label->setFont(font());
      label->setText(text(i));
      root->addSubview(label);
    }
    root->layoutIfNeeded();
    // A failed snapshot marks the run as failed but does not stop the loop.
    if (!plat::ui::snapshot(*root, path, kScale)) state.SkipWithError("snapshot failed");
  }
}

void bareCairoPango(benchmark::State& state) {
  const std::string path = (folder().path() / "bare.png").string();
  for (auto _ : state) {
    // Pixel sizes are the point sizes times kScale; cairo_scale then lets all drawing below use
    // points.
    const int width = static_cast<int>(kWidth * kColumns * kScale);
    const int height = static_cast<int>(kHeight * kLabels / kColumns * kScale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, kScale, kScale);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font().family().c_str());
    // The size is given in Pango units, font size times PANGO_SCALE, like the width below.
    pango_font_description_set_absolute_size(description, font().size() * PANGO_SCALE);
    for (int i = 0; i < kLabels; ++i) {
      const Rect r = cell(i);
      PangoLayout* layout = pango_cairo_create_layout(cairo);
      pango_layout_set_font_description(layout, description);
      // A width in Pango units caps each line at the cell's 160 points, and longer text is cut
      // with an ellipsis at its end.
      pango_layout_set_width(layout, static_cast<int>(r.width() * PANGO_SCALE));
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      const std::string line = text(i);
      pango_layout_set_text(layout, line.c_str(), static_cast<int>(line.size()));
      int inkHeight = 0;
      // The measured height centres the line in its cell: with a height of 17, cell 0 (midY 10)
      // starts drawing at y 1.5.
      pango_layout_get_pixel_size(layout, nullptr, &inkHeight);
      cairo_set_source_rgb(cairo, 0, 0, 0);
      cairo_move_to(cairo, r.minX(), r.midY() - inkHeight / 2.0);
      pango_cairo_show_layout(cairo, layout);
      // Each layout is released in the pass that made it, while the font description is shared by
      // all 200 and freed after the loop.
      g_object_unref(layout);
    }
    pango_font_description_free(description);
    // Writing the PNG is inside the timed loop, matching the snapshot on the tree side.
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      state.SkipWithError("write failed");
    }
    // The context is destroyed before the surface it draws on.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
}

// Keeps each run's time per iteration so the two can be compared once both have run.

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("view_tree_200_labels", &viewTree)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("bare_cairo_pango_200_labels", &bareCairoPango)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Tree time divided by bare time, so 2.50 means the tree takes two and a half times as long;
  // nothing prints without a ratio.
  if (const auto r = reporter.ratio("view_tree_200_labels", "bare_cairo_pango_200_labels")) {
    std::printf("view tree / bare Cairo+Pango: %.2f\n", *r);
  }
  benchmark::Shutdown();
  return 0;
}
