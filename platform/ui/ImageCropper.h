// ImageCropper: a screen showing a photo under a square frame; the person moves and zooms the
// photo (up to a limit) and takes the square under the frame, or cancels. At the smallest zoom
// the frame spans the photo's shorter side.
#pragma once

#include <memory>
#include <optional>

#include "ui/Image.h"
#include "ui/ImageCropperDelegate.h"
#include "ui/TaskViewController.h"

namespace plat::ui {

class ImageCropper : public TaskViewController {
 public:
  explicit ImageCropper(Image image) : image_(std::move(image)) {}

  [[nodiscard]] const Image& image() const noexcept { return image_; }
  // How far the person may zoom in; the frame then spans the shorter side divided by it.
  [[nodiscard]] double maximumZoomScale() const noexcept { return maximumZoomScale_; }
  void setMaximumZoomScale(double scale) noexcept { maximumZoomScale_ = scale; }
  [[nodiscard]] std::shared_ptr<ImageCropperDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImageCropperDelegate> delegate) { delegate_ = std::move(delegate); }

  // The square, in the photo's points, that the frame takes when the person aims at `wanted`:
  // as large as its shorter side within the zoom limits, moved inside the photo.
  [[nodiscard]] Rect reachableSquare(Rect wanted) const;
  // The person takes the square aimed at `wanted`: the delegate gets the cropped picture on the
  // main run loop. False when not presented, already ended, or the picture cannot be cut.
  [[nodiscard]] bool finishCropping(Rect wanted);
  // The person cancelled; false when not presented or already ended.
  [[nodiscard]] bool cancel();

 private:
  [[nodiscard]] std::optional<Image> cropped(Rect square) const;

  Image image_;
  double maximumZoomScale_ = 3;
  std::weak_ptr<ImageCropperDelegate> delegate_;
};

}  // namespace plat::ui
