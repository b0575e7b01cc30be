// ImageView: a view showing one image, scaled to fill its bounds unless told otherwise, or a
// sequence of images in turn on the run loop's clock. Tests read which picture it shows through
// imageName().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Image.h"
#include "ui/View.h"

namespace plat {
class Timer;
}

namespace plat::ui {

enum class ContentMode { scaleToFill, aspectFit, center };

class ImageView : public View {
 public:
  explicit ImageView(Rect frame, std::optional<Image> image = std::nullopt);
  ~ImageView() override;

  [[nodiscard]] const std::optional<Image>& image() const noexcept { return image_; }
  void setImage(std::optional<Image> image) { image_ = std::move(image); }
  // The shown image's resource name or file path (the current frame while animating); empty when
  // there is none.
  [[nodiscard]] std::string imageName() const;
  [[nodiscard]] ContentMode contentMode() const noexcept { return contentMode_; }
  void setContentMode(ContentMode mode) noexcept { contentMode_ = mode; }
  // To the image's natural size, keeping the origin.
  void sizeToFit();

  // The frames shown in turn, each for duration / count seconds (a thirtieth of a second each when
  // the duration is 0), cycle after cycle; a repeat count of 0 repeats without end. The image
  // shows again once the animation stops or runs out.
  const std::vector<Image>& animationImages() const noexcept { return animationImages_; }
  void setAnimationImages(std::vector<Image> images);
  double animationDuration() const noexcept { return animationDuration_; }
  void setAnimationDuration(double seconds) noexcept { animationDuration_ = seconds; }
  int animationRepeatCount() const noexcept { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count) noexcept { animationRepeatCount_ = count; }
  // Starting while animating, or without frames, does nothing.
  void startAnimating();
  void stopAnimating();
  [[nodiscard]] bool isAnimating() const noexcept { return frameTimer_ != nullptr; }

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  // The frame now shown, or the image when not animating.
  [[nodiscard]] const std::optional<Image>& shownImage() const noexcept;
  void showNextFrame();

  std::optional<Image> image_;
  std::vector<Image> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::shared_ptr<Timer> frameTimer_;
  std::size_t frameIndex_ = 0;
  int cyclesDone_ = 0;
  std::optional<Image> frame_;
  ContentMode contentMode_ = ContentMode::scaleToFill;
};

}  // namespace plat::ui
