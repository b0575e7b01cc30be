// AlbumPickerDelegate: how the album picker tells its owner which photos the person chose, each
// with the orientation it was taken in, or that they cancelled. The owner dismisses the picker.
#pragma once

#include <vector>

#include "ui/Image.h"
#include "ui/ImageOrientation.h"

namespace plat::ui {

class AlbumPicker;

struct AlbumAsset {
  Image image;
  ImageOrientation orientation = ImageOrientation::up;
};

class AlbumPickerDelegate {
 public:
  virtual ~AlbumPickerDelegate() = default;
  virtual void didFinishPicking(AlbumPicker& picker, const std::vector<AlbumAsset>& assets) = 0;
  virtual void didCancel(AlbumPicker& picker) = 0;
};

}  // namespace plat::ui
