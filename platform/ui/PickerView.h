// PickerView: side-by-side wheels of rows from a data source; the delegate names the rows and
// hears which row a person spun a wheel to. Selecting from code tells nobody, as on the phone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/PickerViewDataSource.h"
#include "ui/PickerViewDelegate.h"
#include "ui/View.h"

namespace plat::ui {

class PickerView : public View {
 public:
  static constexpr std::int64_t kNoRow = -1;

  explicit PickerView(Rect frame);

  [[nodiscard]] std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  [[nodiscard]] std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Asks the data source again; a selection past a wheel's new end moves to its last row.
  void reloadAllComponents();
  [[nodiscard]] std::int64_t numberOfComponents() const noexcept { return static_cast<std::int64_t>(rows_.size()); }
  // 0 for a component that does not exist.
  [[nodiscard]] std::int64_t numberOfRowsInComponent(std::int64_t component) const noexcept;
  // kNoRow for a wheel without rows or a component that does not exist.
  [[nodiscard]] std::int64_t selectedRowInComponent(std::int64_t component) const noexcept;
  // Rows or components out of range are ignored.
  void selectRow(std::int64_t row, std::int64_t component, bool animated);

  // What a person's spin does: the wheel stops at `row` and the delegate hears of it. False,
  // with nothing sent, for a row or component out of range.
  [[nodiscard]] bool spin(std::int64_t component, std::int64_t row);

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  [[nodiscard]] bool contains(std::int64_t component, std::int64_t row) const noexcept;

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  // Per component: the number of rows and the selected one.
  std::vector<std::int64_t> rows_;
  std::vector<std::int64_t> selected_;
};

}  // namespace plat::ui
