// Button: a control showing a title per state, in a title label centred in its bounds. Per-state
// looks fall back to the normal state's when the current state has none of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Label.h"

namespace plat::ui {

class Button : public Control {
  // Only make() builds buttons: the title label joins the tree once the button is shared.
  struct Token {};

 public:
  [[nodiscard]] static std::shared_ptr<Button> make(Rect frame);
  Button(Rect frame, Token token);

  // `state` is a ControlState value, exactly as state() returns it.
  void setTitle(std::string title, unsigned state);
  [[nodiscard]] std::string title(unsigned state) const;
  [[nodiscard]] std::string currentTitle() const { return title(state()); }
  void setTitleColor(Color color, unsigned state);
  [[nodiscard]] Color titleColor(unsigned state) const;
  [[nodiscard]] Color currentTitleColor() const { return titleColor(state()); }
  // Replaces the plain background colour while any per-state one is set.
  void setBackgroundColor(Color color, unsigned state);
  using View::setBackgroundColor;

  // The label drawing the title; set its font here. Text and colour follow the state; its frame
  // follows at the next layout or title change.
  [[nodiscard]] Label& titleLabel() const noexcept { return *titleLabel_; }

  void layoutSubviews() override;

 protected:
  void stateDidChange() override;

 private:
  template <class T>
  [[nodiscard]] std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state) const;
  void refresh();

  std::shared_ptr<Label> titleLabel_;
  std::map<unsigned, std::string> titles_;
  // White, as the phone's custom buttons start.
  std::map<unsigned, Color> titleColors_{{kControlStateNormal, Color::white()}};
  std::map<unsigned, Color> backgroundColors_;
};

}  // namespace plat::ui
