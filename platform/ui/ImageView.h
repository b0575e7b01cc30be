// ImageView: a view showing one image, scaled to fill its bounds unless told otherwise. Tests
// read which picture it shows through imageName().
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/Image.h"
#include "ui/View.h"

namespace plat::ui {

enum class ContentMode { scaleToFill, aspectFit, center };

class ImageView : public View {
 public:
  explicit ImageView(Rect frame, std::optional<Image> image = std::nullopt);

  [[nodiscard]] const std::optional<Image>& image() const noexcept { return image_; }
  void setImage(std::optional<Image> image) { image_ = std::move(image); }
  // The shown image's resource name or file path; empty when there is none.
  [[nodiscard]] std::string imageName() const { return image_ ? image_->name() : std::string(); }
  [[nodiscard]] ContentMode contentMode() const noexcept { return contentMode_; }
  void setContentMode(ContentMode mode) noexcept { contentMode_ = mode; }
  // To the image's natural size, keeping the origin.
  void sizeToFit();

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  std::optional<Image> image_;
  ContentMode contentMode_ = ContentMode::scaleToFill;
};

}  // namespace plat::ui
