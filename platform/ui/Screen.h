// Screen: the device's display, one per client (an AppContext singleton). Its size is settable
// so tests can run the tall and the short phone; it also knows the windows shown on it.
#pragma once

#include <memory>
#include <vector>

#include "ui/Geometry.h"

namespace plat::ui {

class Window;

class Screen {
 public:
  static constexpr Size kTall{320, 568};
  static constexpr Size kShort{320, 480};
  static constexpr double kStatusBarHeight = 20;

  // The current context's screen.
  [[nodiscard]] static std::shared_ptr<Screen> main();

  Rect bounds() const noexcept { return {{0, 0}, size_}; }
  void setSize(Size size) noexcept { size_ = size; }
  double scale() const noexcept { return 2; }
  // In pixels.
  Size currentModeSize() const noexcept { return {size_.width * scale(), size_.height * scale()}; }
  // The bounds below the status bar.
  Rect applicationFrame() const noexcept {
    return {{0, kStatusBarHeight}, {size_.width, size_.height - kStatusBarHeight}};
  }

  // Windows are owned by the application; the screen only points at the live ones.
  [[nodiscard]] std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  // Those made key and visible, oldest first.
  [[nodiscard]] std::vector<std::shared_ptr<Window>> windows() const;

 private:
  friend class Window;
  void makeKey(const std::shared_ptr<Window>& window);

  Size size_ = kTall;
  std::weak_ptr<Window> keyWindow_;
  std::vector<std::weak_ptr<Window>> windows_;
};

}  // namespace plat::ui
