/*
 * Caches, per wheel, the row count from the data source and a selected row that every reload keeps
 * inside the new count. Selecting from code changes only that cache, while a spin also tells the
 * delegate. Drawing asks the delegate for each wheel's selected title and draws it in the band
 * drawWheelBand returns.
 */
#include "ui/PickerView.h"

#include <algorithm>
#include <string>

#include "ui/DrawContext.h"
#include "ui/Font.h"
#include "ui/PangoTextMetrics.h"
#include "ui/WheelBand.h"

namespace plat::ui {

PickerView::PickerView(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadAllComponents();
}

void PickerView::reloadAllComponents() {
  const auto source = dataSource();
  // With no data source, or a negative count, the picker has no wheels.
  const std::int64_t components = source ? std::max<std::int64_t>(0, source->numberOfComponents(*this)) : 0;
  rows_.assign(static_cast<std::size_t>(components), 0);
  // resize keeps the selection of wheels that still exist and starts new wheels at 0; assign
  // resets every count, which the loop then refills.
  selected_.resize(rows_.size(), 0);
  for (std::size_t c = 0; c < rows_.size(); ++c) {
    // source is non-null here, since without one the loop has no wheels to run over.
    rows_[c] = std::max<std::int64_t>(0, source->numberOfRows(*this, static_cast<std::int64_t>(c)));
    // A selection of 7 in a wheel now of 5 rows moves to 4; a wheel with no rows gets kNoRow,
    // which a later reload with rows clamps back to row 0.
    selected_[c] = rows_[c] == 0 ? kNoRow : std::clamp<std::int64_t>(selected_[c], 0, rows_[c] - 1);
  }
}

std::int64_t PickerView::numberOfRowsInComponent(std::int64_t component) const noexcept {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return rows_[static_cast<std::size_t>(component)];
}

std::int64_t PickerView::selectedRowInComponent(std::int64_t component) const noexcept {
  if (component < 0 || component >= numberOfComponents()) return kNoRow;
  return selected_[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(std::int64_t row, std::int64_t component, bool /*animated*/) {
  // Arguments are row then component here but component then row for contains.
  if (contains(component, row)) selected_[static_cast<std::size_t>(component)] = row;
}

bool PickerView::spin(std::int64_t component, std::int64_t row) {
  if (!contains(component, row)) return false;
  selected_[static_cast<std::size_t>(component)] = row;
  if (auto listener = delegate()) listener->didSelectRow(*this, row, component);
  return true;
}

bool PickerView::contains(std::int64_t component, std::int64_t row) const noexcept {
  // An unknown component counts 0 rows, so every row is out of range for it.
  return row >= 0 && row < numberOfRowsInComponent(component);
}

void PickerView::drawRect(Rect rect, DrawContext& context) const {
  const Rect band = drawWheelBand(context, rect);
  const auto listener = delegate();
  // The band is drawn even without a delegate or wheels; only the titles are skipped.
  if (!listener || rows_.empty()) return;
  // Wheels share the width equally: 300 points and three wheels give 100 each.
  const double width = rect.width() / static_cast<double>(rows_.size());
  for (std::size_t c = 0; c < rows_.size(); ++c) {
    if (selected_[c] == kNoRow) continue;
    const std::string title = listener->titleForRow(*this, selected_[c], static_cast<std::int64_t>(c));
    const Rect cell{{band.minX() + width * static_cast<double>(c), band.minY()}, {width, kWheelRowHeight}};
    // Each title fills one wheel row's height, is centred, and is cut at the tail when too wide.
    PangoTextMetrics::shared().drawText(context.native(), title, Font::system(20), Color::black(), cell, kWheelRowHeight,
                                        TextAlignment::center, LineBreakMode::tailTruncation);
  }
}

}  // namespace plat::ui
