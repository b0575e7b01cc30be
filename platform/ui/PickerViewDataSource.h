// PickerViewDataSource: how many wheels (components) a picker view has and how many rows each.
#pragma once

#include <cstdint>

namespace plat::ui {

class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual std::int64_t numberOfComponents(PickerView& picker) = 0;
  virtual std::int64_t numberOfRows(PickerView& picker, std::int64_t component) = 0;
};

}  // namespace plat::ui
