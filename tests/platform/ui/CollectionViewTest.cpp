/*
 * Checks a CollectionView under a flow layout: item frames and content size, which cells are asked
 * for and reused while scrolling, tap selection, and the error for an unregistered identifier.
 * Items is both data source and delegate, counting cell requests and recording selections.
 * CollectionFixture builds a 320 x 480 view with 60 x 70 items, gaps of 5 and 8, and insets of 10,
 * 10, 20 and 10, and its cell factory counts cells made. Counts are set after the data source is
 * attached, so they are read only when the view is laid out or queried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "testing/ScrollSeam.h"
#include "testing/TestContext.h"
#include "ui/CollectionView.h"
#include "ui/InconsistencyError.h"

namespace plat::ui {
namespace {

struct Items : CollectionViewDataSource, CollectionViewDelegate {
  std::vector<int> counts;
  std::map<IndexPath, Size> sizes;
  std::string identifier = "item";
  int requested = 0;
  int made = 0;
  std::vector<IndexPath> selected;

  int numberOfSections(CollectionView&) override { return static_cast<int>(counts.size()); }
  int numberOfItems(CollectionView&, int section) override { return counts[static_cast<std::size_t>(section)]; }
  std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collection, IndexPath at) override {
    ++requested;
    auto cell = collection.dequeueReusableCell(identifier, at);
    // Tags encode section * 1000 + row, so item {1, 50} gets 1050 and {0, 399} gets 399.
    cell->setTag(at.section * 1000 + at.row);
    return cell;
  }
  void didSelectItem(CollectionView&, IndexPath at) override { selected.push_back(at); }
  std::optional<Size> sizeForItem(CollectionView&, IndexPath at) override {
    const auto found = sizes.find(at);
    // nullopt leaves the item at the layout's 60 x 70.
    return found == sizes.end() ? std::nullopt : std::optional<Size>(found->second);
  }
};

struct CollectionFixture {
  jqtest::TestContext test;
  std::shared_ptr<Items> items = std::make_shared<Items>();
  std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
  std::shared_ptr<CollectionView> collection;

  CollectionFixture() {
    layout->setItemSize({60, 70});
    layout->setMinimumInteritemSpacing(5);
    layout->setMinimumLineSpacing(8);
    layout->setSectionInset({.top = 10, .left = 10, .bottom = 20, .right = 10});
    collection = CollectionView::make({{0, 0}, {320, 480}}, layout);
    collection->registerCell("item", [this] {
      ++items->made;
      return CollectionViewCell::make();
    });
    collection->setDataSource(items);
    collection->setDelegate(items);
  }
};

TEST(CollectionViewTest, FlowsItemsIntoLinesWithinTheInsets) {
  struct Case {
    const char* what;
    ScrollDirection direction;
    std::vector<int> counts;
    std::map<IndexPath, Size> sizes;
    std::vector<std::pair<IndexPath, Rect>> frames;
    Size content;
  };
  // 300 points of room hold four 60-point items, 20 apart once the spare room is spread; a
  // section's last line keeps that spacing, and a section of one line the minimum.
  const Case cases[] = {
      {"a full line and a short one", ScrollDirection::vertical, {6}, {},
       {{{0, 0}, {{10, 10}, {60, 70}}}, {{0, 3}, {{250, 10}, {60, 70}}}, {{0, 4}, {{10, 88}, {60, 70}}},
        {{0, 5}, {{90, 88}, {60, 70}}}},
       {320, 10 + 70 + 8 + 70 + 20}},
      {"a second section below the first's inset", ScrollDirection::vertical, {2, 1}, {},
       {{{0, 1}, {{75, 10}, {60, 70}}}, {{1, 0}, {{10, 10 + 70 + 20 + 10}, {60, 70}}}},
       {320, 2 * (10 + 70 + 20)}},
      {"a taller item centres its line", ScrollDirection::vertical, {2}, {{{0, 1}, {100, 90}}},
       {{{0, 0}, {{10, 20}, {60, 70}}}, {{0, 1}, {{75, 10}, {100, 90}}}},
       {320, 10 + 90 + 20}},
      {"sideways in columns", ScrollDirection::horizontal, {7}, {},
       {{{0, 0}, {{10, 10}, {60, 70}}}, {{0, 1}, {{10, 10 + 70 + 6}, {60, 70}}}, {{0, 6}, {{78, 10}, {60, 70}}}},
       {10 + 60 + 8 + 60 + 10, 480}},
  };
  for (const Case& c : cases) {
    CollectionFixture f;
    f.layout->setScrollDirection(c.direction);
    f.items->counts = c.counts;
    f.items->sizes = c.sizes;
    for (const auto& [at, frame] : c.frames) {
      EXPECT_EQ(f.collection->frameForItem(at), frame) << c.what << " " << at.section << "/" << at.row;
    }
    EXPECT_EQ(f.collection->contentSize(), c.content) << c.what;
  }
}

TEST(CollectionViewTest, AsksOnlyForItemsInViewAndReusesTheirCells) {
  CollectionFixture f;
  f.items->counts = {400};
  f.collection->layoutIfNeeded();
  // Lines of four, 78 points apart from 10 down: seven lines reach into 480 points.
  EXPECT_EQ(f.items->requested, 28);
  const double bottom = f.collection->maximumContentOffset().y;
  // Steps one screen at a time and clamps the last step to the bottom, so every line passes
  // through view and the loop stops once the bottom is reached.
  for (double y = 0; y < bottom + 480; y += 480) {
    f.collection->setContentOffset({0, std::min(y, bottom)});
    f.collection->layoutIfNeeded();
  }
  // Each of the 400 items is asked for at least once, while the bound on made below shows that
  // cells are reused rather than made one per item.
  EXPECT_GE(f.items->requested, 400);
  // At most eight lines show at once.
  EXPECT_LE(f.items->made, 32);
  EXPECT_EQ(f.collection->cellForItemAtIndexPath({0, 399})->tag(), 399);
}

TEST(CollectionViewTest, ATapSelectsTheItemAndTellsTheDelegate) {
  CollectionFixture f;
  f.items->counts = {3, 100};
  // ASSERT, so the checks below run only after the tap landed.
  ASSERT_TRUE(jqtest::tapItem(*f.collection, {1, 50}));
  EXPECT_EQ(f.items->selected, (std::vector<IndexPath>{{1, 50}}));
  EXPECT_EQ(f.collection->indexPathForSelectedItem(), (IndexPath{1, 50}));
  EXPECT_TRUE(f.collection->cellForItemAtIndexPath({1, 50})->isSelected());
  // Row 100 is one past the last row of the 100-item section, so the tap fails and the delegate
  // hears nothing more.
  EXPECT_FALSE(jqtest::tapItem(*f.collection, {1, 100}));
  EXPECT_EQ(f.items->selected.size(), 1U);
}

TEST(CollectionViewTest, AnUnregisteredIdentifierFailsLoudly) {
  CollectionFixture f;
  f.items->counts = {1};
  f.items->identifier = "photo";
  // Layout asks for the cell, and dequeuing the unregistered "photo" identifier throws from inside
  // layoutIfNeeded.
  EXPECT_THROW(f.collection->layoutIfNeeded(), InconsistencyError);
}

}  // namespace
}  // namespace plat::ui
