// RichTextLabelDelegate: what a rich-text label tells its owner when a person taps one of its
// links: the link's target as the markup gives it.
#pragma once

#include <string>

namespace plat::ui {

class RichTextLabel;

class RichTextLabelDelegate {
 public:
  virtual ~RichTextLabelDelegate() = default;
  virtual void didSelectLink(RichTextLabel& label, const std::string& target) = 0;
};

}  // namespace plat::ui
