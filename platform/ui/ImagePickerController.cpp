/*
 * Checks which picker sources this device offers, and reports a pick or a cancel to the delegate
 * through a callback handed to endTask, whose result is returned.
 */
#include "ui/ImagePickerController.h"

#include <utility>

#include "ui/DeviceCapabilities.h"

namespace plat::ui {

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  return type != ImagePickerSourceType::camera || DeviceCapabilities::current().camera;
}

bool ImagePickerController::finishPicking(const Image& original, std::optional<Image> edited) {
  if (!isSourceTypeAvailable(sourceType_)) return false;
  PickedImage info{original, std::nullopt};
  // Without editing, any edited image given is dropped; with editing, a missing one becomes the
  // whole original.
  if (allowsEditing_) info.editedImage = edited ? std::move(*edited) : original;
  return endTask([this, info = std::move(info)] {
    if (auto listener = delegate()) listener->didFinishPicking(*this, info);
  });
}

bool ImagePickerController::cancel() {
  return endTask([this] {
    if (auto listener = delegate()) listener->didCancel(*this);
  });
}

}  // namespace plat::ui
