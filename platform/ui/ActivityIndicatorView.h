// ActivityIndicatorView: the spinner shown while something loads. Its size follows the style.
// With hidesWhenStopped (the default) it is hidden whenever it is not animating. There is no
// clock here: it draws one still frame of the spinner.
#pragma once

#include "ui/Color.h"
#include "ui/View.h"

namespace plat::ui {

enum class ActivityIndicatorStyle { whiteLarge, white, gray };

class ActivityIndicatorView : public View {
 public:
  // At the origin, sized for the style.
  explicit ActivityIndicatorView(ActivityIndicatorStyle style);

  [[nodiscard]] ActivityIndicatorStyle style() const noexcept { return style_; }
  // Keeps the centre and takes the style's size and colour.
  void setStyle(ActivityIndicatorStyle style);
  [[nodiscard]] Color color() const noexcept { return color_; }
  void setColor(Color color) noexcept { color_ = color; }

  void startAnimating() noexcept;
  void stopAnimating() noexcept;
  [[nodiscard]] bool isAnimating() const noexcept { return animating_; }
  [[nodiscard]] bool hidesWhenStopped() const noexcept { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides) noexcept;

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  void updateHidden() noexcept;

  ActivityIndicatorStyle style_;
  Color color_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace plat::ui
