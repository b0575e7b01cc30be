// ImageCropperDelegate: how the cropper tells its owner the square the person cut from the
// photo, or that they cancelled. The owner dismisses the cropper.
#pragma once

#include "ui/Image.h"

namespace plat::ui {

class ImageCropper;

class ImageCropperDelegate {
 public:
  virtual ~ImageCropperDelegate() = default;
  virtual void didFinishCropping(ImageCropper& cropper, const Image& cropped) = 0;
  virtual void didCancel(ImageCropper& cropper) = 0;
};

}  // namespace plat::ui
