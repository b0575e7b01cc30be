// ImagePickerControllerDelegate: how the system's photo picker tells its owner what the person
// chose, or that they cancelled. The owner dismisses the picker.
#pragma once

#include <optional>

#include "ui/Image.h"

namespace plat::ui {

class ImagePickerController;

// The picked photo; the edited one only when the picker allowed editing.
struct PickedImage {
  Image originalImage;
  std::optional<Image> editedImage;
};

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void didFinishPicking(ImagePickerController& picker, const PickedImage& info) = 0;
  virtual void didCancel(ImagePickerController& picker) = 0;
};

}  // namespace plat::ui
