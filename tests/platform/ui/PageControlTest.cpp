/*
 * Checks the page control's rules: the current page is clamped to the page count, a tap moves one
 * page towards the tapped side and reports the change, and dots are drawn per page. The drawing
 * check renders a snapshot and reads the red level of the centre pixel. Each case builds a fresh
 * 100 by 20 control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/TemporaryFolder.h"
#include "ui/Bitmap.h"
#include "ui/PageControl.h"
#include "ui/Snapshot.h"

namespace plat::ui {
namespace {

TEST(PageControlTest, TheCurrentPageStaysWithinThePages) {
  struct Case {
    int pages;
    int requested;
    int pagesAfter;
    int current;
    // The current page after the count then drops to 2.
    int currentAfterShrink;
  };
  // Requesting page 9 of 5 clamps to the last page, 4, and -1 clamps to 0. A negative count
  // becomes 0 pages with current 0. After the count drops to 2, a current page of 3 or 4 falls to
  // 1.
  const Case cases[] = {
      {5, 3, 5, 3, 1},  {5, 9, 5, 4, 1},  {5, -1, 5, 0, 0},
      {0, 2, 0, 0, 0},  {-3, 1, 0, 0, 0}, {1, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    auto control = std::make_shared<PageControl>(Rect{{0, 0}, {100, 20}});
    control->setNumberOfPages(c.pages);
    control->setCurrentPage(c.requested);
    EXPECT_EQ(control->numberOfPages(), c.pagesAfter) << c.pages << " " << c.requested;
    EXPECT_EQ(control->currentPage(), c.current) << c.pages << " " << c.requested;
    // Shrinking runs after the first checks, so it tests clamping an existing current page rather
    // than a requested one.
    control->setNumberOfPages(2);
    EXPECT_EQ(control->currentPage(), c.currentAfterShrink) << c.pages << " " << c.requested;
  }
}

TEST(PageControlTest, ATapMovesOnePageTowardsItsSide) {
  struct Case {
    int pages;
    int start;
    double x;
    bool enabled;
    int current;
    int reports;
  };
  // The control is 100 wide, so x 80 lies right of centre and moves forward, and x 20 moves back.
  // Exactly 50 moves forward. At either end, when disabled, or with no pages, the page stays put
  // and nothing is reported.
  const Case cases[] = {
      {3, 1, 80, true, 2, 1},  {3, 1, 20, true, 0, 1},  {3, 2, 80, true, 2, 0},
      {3, 0, 20, true, 0, 0},  {3, 1, 50, true, 2, 1},  {3, 1, 80, false, 1, 0},
      {0, 0, 80, true, 0, 0},
  };
  for (const Case& c : cases) {
    auto control = std::make_shared<PageControl>(Rect{{0, 0}, {100, 20}});
    control->setNumberOfPages(c.pages);
    control->setCurrentPage(c.start);
    control->setEnabled(c.enabled);
    int reports = 0;
    // addTarget's result is discarded on purpose; the lambda counts value-changed reports.
    static_cast<void>(
        control->addTarget([&reports](Control&) { ++reports; }, kControlEventValueChanged));
    // y 10 is the vertical middle of the 20-high control.
    control->tapAt({c.x, 10});
    EXPECT_EQ(control->currentPage(), c.current) << c.start << " at " << c.x;
    EXPECT_EQ(reports, c.reports) << c.start << " at " << c.x;
  }
}

TEST(PageControlTest, DrawsADotPerPageUnlessHiddenForOne) {
  const TemporaryFolder folder("pages");
  enum class Dot { none, page, current };
  struct Case {
    int pages;
    int current;
    bool hidesForSinglePage;
    // What the middle of the control shows.
    Dot middle;
  };
  // With 3 pages, the middle dot is page 1, so it reads as current when page 1 is selected and as
  // a plain dot when page 0 is. Two dots leave the centre empty. A single page shows its dot
  // unless hidesForSinglePage is set.
  const Case cases[] = {
      {1, 0, false, Dot::current}, {1, 0, true, Dot::none},    {0, 0, false, Dot::none},
      {3, 1, true, Dot::current},  {3, 0, false, Dot::page},   {2, 0, false, Dot::none},
  };
  for (const Case& c : cases) {
    auto control = std::make_shared<PageControl>(Rect{{0, 0}, {100, 20}});
    // The black background makes an empty centre read near 0.
    control->setBackgroundColor(Color::black());
    control->setNumberOfPages(c.pages);
    control->setCurrentPage(c.current);
    control->setHidesForSinglePage(c.hidesForSinglePage);
    // Every case writes the same file, overwriting the previous snapshot.
    const auto path = folder.path() / "pages.png";
    // Scale 1 makes pixel (50, 10) the control's centre point.
    ASSERT_TRUE(snapshot(*control, path, 1));
    const auto image = Bitmap::readPng(path);
    ASSERT_TRUE(image);
    const double level = image->pixel(50, 10).red;
    // Only the red channel is read: above 0.9 is the current dot, above 0.1 a page dot, anything
    // lower is background.
    const Dot seen = level > 0.9 ? Dot::current : level > 0.1 ? Dot::page : Dot::none;
    EXPECT_EQ(seen, c.middle) << c.pages << " pages, current " << c.current;
  }
}

}  // namespace
}  // namespace plat::ui
