// PopoverDelegate: tells a popover's owner that the person closed it by tapping outside it; a
// popover the code dismisses tells nobody, as on the phone.
#pragma once

namespace plat::ui {

class Popover;

class PopoverDelegate {
 public:
  virtual ~PopoverDelegate() = default;
  virtual void popoverDidDismiss(Popover& popover) = 0;
};

}  // namespace plat::ui
