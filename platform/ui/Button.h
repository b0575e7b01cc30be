// Button: a control showing a title and an image per state over a background image, the image and
// title side by side in its bounds. Per-state looks fall back to the normal state's when the
// current state has none of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace plat::ui {

// Where the image and title sit across the button.
enum class ContentHorizontalAlignment { center, left, right, fill };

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
  // The image sits left of the title; the background image fills the bounds under both.
  void setImage(std::optional<Image> image, unsigned state);
  [[nodiscard]] std::optional<Image> image(unsigned state) const;
  [[nodiscard]] std::optional<Image> currentImage() const { return image(state()); }
  void setBackgroundImage(std::optional<Image> image, unsigned state);
  [[nodiscard]] std::optional<Image> backgroundImage(unsigned state) const;
  [[nodiscard]] std::optional<Image> currentBackgroundImage() const { return backgroundImage(state()); }
  // Kept for the screens that set it; a highlighted picture is drawn as it is.
  bool adjustsImageWhenHighlighted() const noexcept { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool adjusts) noexcept { adjustsImageWhenHighlighted_ = adjusts; }
  ContentHorizontalAlignment contentHorizontalAlignment() const noexcept { return contentAlignment_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);

  // The label drawing the title; set its font here. Text and colour follow the state; its frame
  // follows at the next layout or title change.
  [[nodiscard]] Label& titleLabel() const noexcept { return *titleLabel_; }
  // The views showing the current image and background image; null until one is first set.
  [[nodiscard]] std::shared_ptr<ImageView> imageView() const noexcept { return imageView_; }
  [[nodiscard]] std::shared_ptr<ImageView> backgroundImageView() const noexcept { return backgroundImageView_; }

  void layoutSubviews() override;

 protected:
  void stateDidChange() override;

 private:
  template <class T>
  [[nodiscard]] std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state) const;
  void refresh();
  void layOutContent();
  // Made on first use, at `index` among the subviews, so plain title buttons hold no image views.
  void ensureImageView(std::shared_ptr<ImageView>& view, std::size_t index);

  std::shared_ptr<Label> titleLabel_;
  std::map<unsigned, std::string> titles_;
  // White, as the phone's custom buttons start.
  std::map<unsigned, Color> titleColors_{{kControlStateNormal, Color::white()}};
  std::map<unsigned, Color> backgroundColors_;
  std::map<unsigned, Image> images_;
  std::map<unsigned, Image> backgroundImages_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<ImageView> backgroundImageView_;
  bool adjustsImageWhenHighlighted_ = true;
  ContentHorizontalAlignment contentAlignment_ = ContentHorizontalAlignment::center;
};

}  // namespace plat::ui
