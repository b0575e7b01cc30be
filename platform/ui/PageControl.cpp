/*
 * Keeps a page count and a current page that is clamped back into range after every change, turns
 * taps into one-page steps, and draws one dot per page in a centred row. setNumberOfPages
 * re-applies setCurrentPage so that a shrinking count pulls the current page back.
 */
#include "ui/PageControl.h"

#include <algorithm>

#include "ui/DrawContext.h"

namespace plat::ui {
namespace {

constexpr double kDotDiameter = 7;
constexpr double kDotPitch = 16;

}  // namespace

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) noexcept {
  numberOfPages_ = std::max(0, pages);
  setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) noexcept {
  // With no pages the upper bound is max(0, -1) = 0, so the page becomes 0 and clamp never gets a
  // range whose top is below its bottom.
  currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
}

void PageControl::tapAt(Point location) {
  if (!isEnabled()) return;
  const int before = currentPage_;
  setCurrentPage(currentPage_ + (location.x < bounds().midX() ? -1 : 1));
  // Comparing with the page before means a tap that clamping cancels, such as going back from page
  // 0, sends nothing.
  if (currentPage_ != before) sendActionsForControlEvents(kControlEventValueChanged);
}

void PageControl::drawRect(Rect /*rect*/, DrawContext& context) const {
  if (hidesForSinglePage_ && numberOfPages_ <= 1) return;
  // The row is centred in the bounds, whatever its width.
  const double width = numberOfPages_ * kDotPitch - (kDotPitch - kDotDiameter);
  const double left = bounds().midX() - width / 2;
  const double top = bounds().midY() - kDotDiameter / 2;
  for (int page = 0; page < numberOfPages_; ++page) {
    context.fillRoundedRect({{left + page * kDotPitch, top}, {kDotDiameter, kDotDiameter}},
                            kDotDiameter / 2, page == currentPage_ ? currentColor_ : pageColor_);
  }
}

}  // namespace plat::ui
