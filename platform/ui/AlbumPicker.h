// AlbumPicker: a picker of photos from the device's albums, presented modally, that lets the
// person choose up to a set number of them (the client asks for one).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/AlbumPickerDelegate.h"
#include "ui/TaskViewController.h"

namespace plat::ui {

class AlbumPicker : public TaskViewController {
 public:
  [[nodiscard]] std::size_t maximumNumberOfSelection() const noexcept { return maximum_; }
  void setMaximumNumberOfSelection(std::size_t maximum) noexcept { maximum_ = maximum; }
  [[nodiscard]] std::shared_ptr<AlbumPickerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlbumPickerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The person chose `assets`: the delegate hears of them on the main run loop. False when the
  // picker is not presented or already ended, or for none or more than the maximum, which the
  // picker does not let a person choose.
  [[nodiscard]] bool finishPicking(std::vector<AlbumAsset> assets);
  // The person cancelled; false when not presented or already ended.
  [[nodiscard]] bool cancel();

 private:
  std::size_t maximum_ = 1;
  std::weak_ptr<AlbumPickerDelegate> delegate_;
};

}  // namespace plat::ui
