#include "ui/ImageView.h"

#include <algorithm>
#include <utility>

#include "ui/ImageDrawing.h"

namespace plat::ui {

ImageView::ImageView(Rect frame, std::optional<Image> image) : View(frame), image_(std::move(image)) {
  // Image views ignore touches unless a screen says otherwise, as on the phone.
  setUserInteractionEnabled(false);
}

void ImageView::sizeToFit() {
  if (!image_) return;
  setFrame({frame().origin, image_->size()});
}

void ImageView::drawRect(Rect rect, DrawContext& context) const {
  if (!image_) return;
  const Size natural = image_->size();
  Size shown = rect.size;
  if (contentMode_ == ContentMode::center) {
    shown = natural;
  } else if (contentMode_ == ContentMode::aspectFit) {
    const double factor = std::min(rect.width() / natural.width, rect.height() / natural.height);
    shown = {natural.width * factor, natural.height * factor};
  }
  drawImage(context, *image_, {{rect.midX() - shown.width / 2, rect.midY() - shown.height / 2}, shown});
}

}  // namespace plat::ui
