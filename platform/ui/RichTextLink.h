// RichTextLink: one anchor of a rich-text label as a person sees it: where it leads, its text,
// the colour it is drawn in and whether it is underlined.
#pragma once

#include <string>

#include "ui/Color.h"

namespace plat::ui {

struct RichTextLink {
  std::string target;
  std::string text;
  Color color;
  bool underlined = false;
  friend bool operator==(const RichTextLink&, const RichTextLink&) = default;
};

}  // namespace plat::ui
