// ActionSheetDelegate: what an action sheet tells its owner about a tapped button.
#pragma once

#include <cstdint>

namespace plat::ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& sheet, std::int64_t index) = 0;
};

}  // namespace plat::ui
