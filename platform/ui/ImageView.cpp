/*
 * Shows either the still image or, while a frame timer exists, the current animation frame;
 * isAnimating only tests for that timer, so stopping drops the timer and the frame together and
 * the still image shows again. startAnimating schedules a repeating timer that calls
 * showNextFrame, which steps the index and counts finished cycles. drawRect places whichever image
 * is shown, centred in the rect, sized by the content mode.
 */
#include "ui/ImageView.h"

#include <algorithm>
#include <utility>

#include "foundation/Timer.h"
#include "ui/ImageDrawing.h"

namespace plat::ui {

ImageView::ImageView(Rect frame, std::optional<Image> image) : View(frame), image_(std::move(image)) {
  // Image views ignore touches unless a screen says otherwise, as on the phone.
  setUserInteractionEnabled(false);
}

// Invalidates the timer now rather than waiting for its next tick to find the view gone.
ImageView::~ImageView() { stopAnimating(); }

std::string ImageView::imageName() const {
  const auto& shown = shownImage();
  return shown ? shown->name() : std::string();
}

const std::optional<Image>& ImageView::shownImage() const noexcept { return isAnimating() ? frame_ : image_; }

void ImageView::setAnimationImages(std::vector<Image> images) {
  stopAnimating();
  animationImages_ = std::move(images);
}

void ImageView::startAnimating() {
  if (isAnimating() || animationImages_.empty()) return;
  const double count = static_cast<double>(animationImages_.size());
  // Example: 10 frames over 2 seconds gives 0.2 s each; a duration of 0 or less gives 1/30 s per
  // frame.
  const double perFrame = animationDuration_ > 0 ? animationDuration_ / count : 1.0 / 30;
  frameIndex_ = 0;
  cyclesDone_ = 0;
  frame_ = animationImages_.front();
  // The timer holds the view weakly: a view that goes away stops its animation.
  std::weak_ptr<ImageView> self = std::static_pointer_cast<ImageView>(shared_from_this());
  frameTimer_ = Timer::scheduled(perFrame, true, [self](Timer& timer) {
    if (const auto view = self.lock()) {
      view->showNextFrame();
    } else {
      timer.invalidate();
    }
  });
}

void ImageView::stopAnimating() {
  if (!frameTimer_) return;
  frameTimer_->invalidate();
  frameTimer_.reset();
  frame_.reset();
}

void ImageView::showNextFrame() {
  // A wrap past the last frame ends a cycle; with a repeat count of 3, the third wrap stops before
  // frame 0 shows again, and a count of 0 or less never stops.
  if (++frameIndex_ == animationImages_.size()) {
    frameIndex_ = 0;
    if (animationRepeatCount_ > 0 && ++cyclesDone_ == animationRepeatCount_) {
      stopAnimating();
      return;
    }
  }
  frame_ = animationImages_[frameIndex_];
}

void ImageView::sizeToFit() {
  if (!image_) return;
  // Uses the still image even while animating.
  setFrame({frame().origin, image_->size()});
}

void ImageView::drawRect(Rect rect, DrawContext& context) const {
  const auto& image = shownImage();
  if (!image) return;
  const Size natural = image->size();
  Size shown = rect.size;
  // scaleToFill keeps the rect's size; center uses the natural size, which may be larger than the
  // rect.
  if (contentMode_ == ContentMode::center) {
    shown = natural;
  } else if (contentMode_ == ContentMode::aspectFit) {
    // Example: a 100×50 image in a 60×60 rect scales by min(0.6, 1.2) = 0.6 to 60×30, then sits
    // centred.
    const double factor = std::min(rect.width() / natural.width, rect.height() / natural.height);
    shown = {natural.width * factor, natural.height * factor};
  }
  drawImage(context, *image, {{rect.midX() - shown.width / 2, rect.midY() - shown.height / 2}, shown});
}

}  // namespace plat::ui
