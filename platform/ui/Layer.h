// Layer: the look of one view, owned by it: background, corner, border, shadow, opacity and
// transform. Plain data read by the renderer and by tests; the view's alpha, transform,
// background colour and clipping are these same fields.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/LayerAnimations.h"

namespace plat::ui {

class Layer {
 public:
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  Color backgroundColor() const noexcept { return backgroundColor_; }
  void setBackgroundColor(Color color) noexcept { backgroundColor_ = color; }
  double cornerRadius() const noexcept { return cornerRadius_; }
  void setCornerRadius(double radius) noexcept { cornerRadius_ = radius; }
  bool masksToBounds() const noexcept { return masksToBounds_; }
  void setMasksToBounds(bool masks) noexcept { masksToBounds_ = masks; }
  double borderWidth() const noexcept { return borderWidth_; }
  void setBorderWidth(double width) noexcept { borderWidth_ = width; }
  Color borderColor() const noexcept { return borderColor_; }
  void setBorderColor(Color color) noexcept { borderColor_ = color; }
  Color shadowColor() const noexcept { return shadowColor_; }
  void setShadowColor(Color color) noexcept { shadowColor_ = color; }
  double shadowOpacity() const noexcept { return shadowOpacity_; }
  void setShadowOpacity(double opacity) noexcept { shadowOpacity_ = opacity; }
  double shadowRadius() const noexcept { return shadowRadius_; }
  void setShadowRadius(double radius) noexcept { shadowRadius_ = radius; }
  Size shadowOffset() const noexcept { return shadowOffset_; }
  void setShadowOffset(Size offset) noexcept { shadowOffset_ = offset; }
  double opacity() const noexcept { return opacity_; }
  void setOpacity(double opacity) noexcept { opacity_ = opacity; }
  // About the view's centre.
  const Affine& transform() const noexcept { return transform_; }
  void setTransform(const Affine& transform) noexcept { transform_ = transform; }
  // A picture filling the bounds over the background, under the view's own drawing.
  const std::optional<Image>& contents() const noexcept { return contents_; }
  void setContents(std::optional<Image> contents) { contents_ = std::move(contents); }

  // Animations by key; see LayerAnimations.
  void addAnimation(Animation animation, const std::string& key) { animations_.add(std::move(animation), key); }
  void removeAnimation(const std::string& key) { animations_.remove(key); }
  void removeAllAnimations() { animations_.removeAll(); }
  [[nodiscard]] std::optional<Animation> animationForKey(const std::string& key) const {
    return animations_.forKey(key);
  }
  [[nodiscard]] std::vector<std::string> animationKeys() const { return animations_.keys(); }

 private:
  Color backgroundColor_;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  // The phone's defaults: an opaque black shadow that shows only once given an opacity.
  Color shadowColor_ = Color::black();
  double shadowOpacity_ = 0;
  double shadowRadius_ = 3;
  Size shadowOffset_{0, -3};
  double opacity_ = 1;
  Affine transform_;
  std::optional<Image> contents_;
  LayerAnimations animations_;
};

}  // namespace plat::ui
