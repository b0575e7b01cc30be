// ImagePickerController: the system's photo picker and camera, presented modally. The person
// (a test, see FacilitySeam) takes or picks a photo, or cancels; a camera this device lacks
// (DeviceCapabilities) delivers nothing.
#pragma once

#include <memory>
#include <optional>

#include "ui/Image.h"
#include "ui/ImagePickerControllerDelegate.h"
#include "ui/TaskViewController.h"

namespace plat::ui {

enum class ImagePickerSourceType { photoLibrary, camera, savedPhotosAlbum };

class ImagePickerController : public TaskViewController {
 public:
  // The albums are always there; the camera only when the device has one.
  [[nodiscard]] static bool isSourceTypeAvailable(ImagePickerSourceType type);

  [[nodiscard]] ImagePickerSourceType sourceType() const noexcept { return sourceType_; }
  void setSourceType(ImagePickerSourceType type) noexcept { sourceType_ = type; }
  [[nodiscard]] bool allowsEditing() const noexcept { return allowsEditing_; }
  void setAllowsEditing(bool allows) noexcept { allowsEditing_ = allows; }
  [[nodiscard]] std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The person chose `original` (and, when editing is allowed, cut it to `edited`, the whole
  // photo when not given): the delegate hears of it on the main run loop. False when the picker
  // is not presented, already ended, or its source is not available.
  [[nodiscard]] bool finishPicking(const Image& original, std::optional<Image> edited = std::nullopt);
  // The person cancelled; false when not presented or already ended.
  [[nodiscard]] bool cancel();

 private:
  ImagePickerSourceType sourceType_ = ImagePickerSourceType::photoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace plat::ui
