/*
 * Tests the pull-to-refresh header on a scroll view. Its text follows the pull distance. Letting
 * go past the threshold starts one refresh and widens the top inset by the header height, and
 * endRefreshing restores it. Starting from code also scrolls the header into view. The fixture's
 * scroll view rests at offset -40 under a 40-point top inset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testing/ScrollSeam.h"
#include "testing/TestContext.h"
#include "ui/RefreshHeader.h"
#include "ui/TableView.h"

namespace plat::ui {
namespace {

struct RefreshFixture {
  jqtest::TestContext test;
  std::shared_ptr<ScrollView> scroll = ScrollView::make({{0, 0}, {320, 480}});
  int refreshes = 0;
  std::shared_ptr<RefreshHeader> header;

  RefreshFixture() {
    scroll->setContentSize({320, 1000});
    scroll->setContentInset({.top = 40});
    scroll->setContentOffset({0, -40});
    // The callback counts refreshes so tests can check it runs once per refresh.
    header = RefreshHeader::addHeader(*scroll, [this] { ++refreshes; });
  }
};

TEST(RefreshHeaderTest, TheTextFollowsThePullAndLettingGoShortOfItDoesNothing) {
  RefreshFixture f;
  // The header sits just above the content, at minus its own height, across the full width.
  EXPECT_EQ(f.header->frame(), (Rect{{0, -RefreshHeader::kHeight}, {320, RefreshHeader::kHeight}}));
  EXPECT_EQ(f.header->text(), "下拉刷新");
  ASSERT_TRUE(f.scroll->beginDragging());
  // Offsets are measured beyond the resting -40. The text flips to the release prompt between 50
  // and 60 points of pull and flips back when the pull drops to 50.
  f.scroll->dragTo({0, -40 - 30});
  EXPECT_EQ(f.header->text(), "下拉刷新");
  f.scroll->dragTo({0, -40 - 60});
  EXPECT_EQ(f.header->text(), "松开后刷新");
  f.scroll->dragTo({0, -40 - 50});
  EXPECT_EQ(f.header->text(), "下拉刷新");
  // Released without a fling while 50 short of the threshold, so nothing refreshes and the view
  // settles back at rest.
  f.scroll->endDragging(std::nullopt);
  EXPECT_FALSE(f.header->isRefreshing());
  EXPECT_EQ(f.refreshes, 0);
  EXPECT_EQ(f.scroll->contentOffset().y, -40);
}

TEST(RefreshHeaderTest, LettingGoPastTheHeaderRefreshesOnceUntilEnded) {
  RefreshFixture f;
  ASSERT_TRUE(jqtest::pullToRefresh(*f.scroll));
  EXPECT_TRUE(f.header->isRefreshing());
  EXPECT_EQ(f.header->text(), "正在刷新...");
  EXPECT_EQ(f.refreshes, 1);
  // The header stays in view below the owner's own inset.
  EXPECT_EQ(f.scroll->contentInset().top, 40 + RefreshHeader::kHeight);
  // The offset moves up by the header height, so the header is fully shown.
  EXPECT_EQ(f.scroll->contentOffset().y, -40 - RefreshHeader::kHeight);

  // A pull or a start from code while refreshing does not call the callback again.
  ASSERT_TRUE(jqtest::pullToRefresh(*f.scroll));
  f.header->beginRefreshing();
  EXPECT_EQ(f.refreshes, 1);

  f.header->endRefreshing();
  EXPECT_FALSE(f.header->isRefreshing());
  EXPECT_EQ(f.header->text(), "下拉刷新");
  EXPECT_EQ(f.scroll->contentInset().top, 40);
  EXPECT_EQ(f.scroll->contentOffset().y, -40);
  // A second end leaves the inset at 40, not 40 minus the header height.
  f.header->endRefreshing();
  EXPECT_EQ(f.scroll->contentInset().top, 40);
}

TEST(RefreshHeaderTest, BeginningFromCodeShowsTheHeader) {
  RefreshFixture f;
  // Scrolled well down first, so starting from code has to bring the header back into view.
  f.scroll->setContentOffset({0, 300});
  f.header->beginRefreshing();
  EXPECT_EQ(f.refreshes, 1);
  EXPECT_EQ(f.scroll->contentOffset().y, -40 - RefreshHeader::kHeight);
}

TEST(RefreshHeaderTest, PullsAShortTable) {
  jqtest::TestContext test;
  auto table = TableView::make({{0, 0}, {320, 480}});
  int refreshes = 0;
  // A table with no data source is shorter than its bounds, yet can still be pulled. With no own
  // inset it rests at minus the header height.
  const auto header = RefreshHeader::addHeader(*table, [&refreshes] { ++refreshes; });
  table->layoutIfNeeded();
  ASSERT_TRUE(jqtest::pullToRefresh(*table));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->contentOffset().y, -RefreshHeader::kHeight);
}

}  // namespace
}  // namespace plat::ui
