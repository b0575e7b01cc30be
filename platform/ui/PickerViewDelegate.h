// PickerViewDelegate: the titles a picker view's rows show, and the row a person spun a wheel to.
#pragma once

#include <cstdint>
#include <string>

namespace plat::ui {

class PickerView;

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  virtual std::string titleForRow(const PickerView& /*picker*/, std::int64_t /*row*/, std::int64_t /*component*/) {
    return {};
  }
  virtual void didSelectRow(PickerView& /*picker*/, std::int64_t /*row*/, std::int64_t /*component*/) {}
};

}  // namespace plat::ui
