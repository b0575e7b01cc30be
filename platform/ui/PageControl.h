// PageControl: a row of dots, one per page, the current one stressed. The current page is
// always a valid index (0 when there are no pages). A tap moves one page towards the tapped
// side and reports valueChanged; code that sets the page reports nothing.
#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

namespace plat::ui {

class PageControl : public Control {
 public:
  explicit PageControl(Rect frame);

  [[nodiscard]] int numberOfPages() const noexcept { return numberOfPages_; }
  // Negative counts become 0; the current page is clamped to the new range.
  void setNumberOfPages(int pages) noexcept;
  [[nodiscard]] int currentPage() const noexcept { return currentPage_; }
  void setCurrentPage(int page) noexcept;
  // When set, a control of one page or none draws nothing.
  [[nodiscard]] bool hidesForSinglePage() const noexcept { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides) noexcept { hidesForSinglePage_ = hides; }
  [[nodiscard]] Color pageIndicatorTintColor() const noexcept { return pageColor_; }
  void setPageIndicatorTintColor(Color color) noexcept { pageColor_ = color; }
  [[nodiscard]] Color currentPageIndicatorTintColor() const noexcept { return currentColor_; }
  void setCurrentPageIndicatorTintColor(Color color) noexcept { currentColor_ = color; }

  // What the tap driver calls with the touch in bounds coordinates: left of the middle goes
  // back a page, the rest forward.
  void tapAt(Point location);

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  Color pageColor_ = Color::white().withAlpha(0.2);
  Color currentColor_ = Color::white();
};

}  // namespace plat::ui
