// MenuItem: one entry of the edit menu: the title shown and the action, by name, sent to the
// first responder when it is tapped.
#pragma once

#include <string>

namespace plat::ui {

struct MenuItem {
  std::string title;
  std::string action;
};

}  // namespace plat::ui
