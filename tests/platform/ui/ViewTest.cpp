/*
 * Checks the View hierarchy: tag search, subview order and reparenting, the parent link after the
 * parent is destroyed, autoresizing, layout passes, and point conversion through frames, bounds
 * origins and transforms. tagged builds 10x10 views at the origin carrying a tag, and tagsOf reads
 * a view's subview order back as tags, so each ordering assertion compares a short list of
 * numbers. Each test builds its own tree, so no state is shared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ui/View.h"

namespace plat::ui {
namespace {

// Tags of the direct subviews in subviews() order, back to front: bringSubviewToFront below moves
// a view to the end.
std::vector<std::int64_t> tagsOf(const View& view) {
  std::vector<std::int64_t> tags;
  for (const auto& subview : view.subviews()) tags.push_back(subview->tag());
  return tags;
}

std::shared_ptr<View> tagged(std::int64_t tag) {
  auto view = View::make({{0, 0}, {10, 10}});
  view->setTag(tag);
  return view;
}

// root(0) ─ a(1) ─ a1(3)
//         │      └ a2(2)
//         └ b(2) ─ b1(3)
struct TagCase {
  std::int64_t tag;
  const char* expected;
};

TEST(ViewTest, ViewWithTagSearchesDepthFirstInOrder) {
  auto root = tagged(0);
  auto a = tagged(1), a1 = tagged(3), a2 = tagged(2), b = tagged(2), b1 = tagged(3);
  root->addSubview(a);
  root->addSubview(b);
  a->addSubview(a1);
  a->addSubview(a2);
  b->addSubview(b1);
  const std::map<std::string, View*> names = {{"root", root.get()}, {"a", a.get()}, {"a1", a1.get()},
                                              {"a2", a2.get()},     {"b", b.get()}, {"b1", b1.get()}};
  // Duplicate tags show the search order. Tag 2 is on both a2 (depth 2) and b (depth 1) and a2
  // wins, so a's whole subtree is searched before b; tag 3 finds a1 before a2's sibling b1; the
  // root itself is checked first. Tag 9 maps to "", which is not a key of names, so null is
  // expected.
  for (const TagCase& c : {TagCase{0, "root"}, TagCase{1, "a"}, TagCase{2, "a2"}, TagCase{3, "a1"}, TagCase{9, ""}}) {
    const auto found = root->viewWithTag(c.tag);
    const auto expected = names.find(c.expected);
    EXPECT_EQ(found.get(), expected == names.end() ? nullptr : expected->second) << "tag " << c.tag;
  }
}

TEST(ViewTest, HierarchyOperationsKeepOrderAndParents) {
  auto root = tagged(0);
  auto one = tagged(1), two = tagged(2), three = tagged(3), four = tagged(4);
  root->addSubview(one);
  root->addSubview(two);
  // Index 0 is the back, giving [3, 1, 2].
  root->insertSubviewAt(three, 0);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{3, 1, 2}));
  root->insertSubviewAbove(four, *three);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{3, 4, 1, 2}));
  // Inserting a view that is already a subview moves it: three leaves index 0 and lands just below
  // two, giving [4, 1, 3, 2].
  root->insertSubviewBelow(three, *two);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{4, 1, 3, 2}));
  root->bringSubviewToFront(*four);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{1, 3, 2, 4}));
  root->sendSubviewToBack(*two);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{2, 1, 3, 4}));
  // An index past the end, 99, puts the view at the front: one moves from index 1 to last.
  root->insertSubviewAt(one, 99);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{2, 3, 4, 1}));

  // Moving a view to another parent takes it out of the first.
  three->addSubview(four);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(four->superview(), three);
  // root() walks up through three to the top of the tree.
  EXPECT_EQ(four->root(), root);
  EXPECT_TRUE(four->isDescendantOf(*root));

  // A view cannot take an ancestor as its subview.
  four->addSubview(root);
  EXPECT_EQ(root->superview(), nullptr);
  // The refused add changes nothing: root keeps no parent and four keeps no children.
  EXPECT_TRUE(four->subviews().empty());

  three->removeFromSuperview();
  EXPECT_EQ(three->superview(), nullptr);
  EXPECT_EQ(tagsOf(*root), (std::vector<std::int64_t>{2, 1}));
  // Removing three takes its whole subtree with it, so four, still three's child, is no longer
  // under root.
  EXPECT_FALSE(four->isDescendantOf(*root));
}

// Only the child is held outside the scope; once the parent is destroyed the child reports no
// superview.
TEST(ViewTest, SubviewsOutlivingTheirSuperviewHaveNone) {
  auto child = tagged(1);
  {
    auto parent = tagged(0);
    parent->addSubview(child);
  }
  EXPECT_EQ(child->superview(), nullptr);
}

struct AutoresizeCase {
  unsigned mask;
  Rect expected;
};

TEST(ViewTest, AutoresizingFollowsTheSuperviewsNewSize) {
  // A 100x100 superview grows to 200x150; the child starts at (10, 20) sized 30x40.
  const AutoresizeCase cases[] = {
      {kAutoresizingNone, {{10, 20}, {30, 40}}},
      {kAutoresizingFlexibleWidth, {{10, 20}, {130, 40}}},
      {kAutoresizingFlexibleLeftMargin, {{110, 20}, {30, 40}}},
      {kAutoresizingFlexibleHeight | kAutoresizingFlexibleTopMargin, {{10, 20 + 50 * 20.0 / 60}, {30, 40 + 50 * 40.0 / 60}}},
      {kAutoresizingFlexibleLeftMargin | kAutoresizingFlexibleRightMargin, {{10 + 100 * 10.0 / 70, 20}, {30, 40}}},
      {kAutoresizingFlexibleBottomMargin | kAutoresizingFlexibleRightMargin, {{10, 20}, {30, 40}}},
  };
  // The parent grows by 100 in width and 50 in height. Flexible parts share the growth in
  // proportion to their lengths: with flexible height and top margin, 20 + 40 = 60 splits 50, so y
  // gains 50*20/60 and height gains 50*40/60; with both side margins, left 10 and right 100 - 10 -
  // 30 = 60 split 100, so x gains 100*10/70. The right and bottom margins take the growth without
  // moving the child.
  for (const AutoresizeCase& c : cases) {
    auto parent = View::make({{0, 0}, {100, 100}});
    auto child = View::make({{10, 20}, {30, 40}});
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    // The child's frame is read right after this, with no layout call, so resizing happens inside
    // setFrame.
    parent->setFrame({{0, 0}, {200, 150}});
    const Rect frame = child->frame();
    SCOPED_TRACE(c.mask);
    EXPECT_DOUBLE_EQ(frame.minX(), c.expected.minX());
    EXPECT_DOUBLE_EQ(frame.minY(), c.expected.minY());
    EXPECT_DOUBLE_EQ(frame.width(), c.expected.width());
    EXPECT_DOUBLE_EQ(frame.height(), c.expected.height());
  }
}

TEST(ViewTest, LayoutRunsOnceWhenNeededAndAfterAResize) {
  struct Counting : View {
    using View::View;
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
  };
  auto view = std::make_shared<Counting>(Rect{{0, 0}, {10, 10}});
  // A new view starts out needing layout, so the first call runs layoutSubviews and the second
  // finds nothing pending.
  view->layoutIfNeeded();
  view->layoutIfNeeded();
  EXPECT_EQ(view->layouts, 1);
  view->setFrame({{5, 5}, {10, 10}});
  view->layoutIfNeeded();
  EXPECT_EQ(view->layouts, 1) << "moving does not change the bounds";
  view->setFrame({{5, 5}, {20, 10}});
  view->layoutIfNeeded();
  // Only a change in bounds size marks layout as needed again.
  EXPECT_EQ(view->layouts, 2);
}

// Compares both coordinates within 1e-9 to absorb rounding from the rotation maths.
void expectNear(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(ViewTest, ConvertsBetweenViewsThroughOffsetsAndTransforms) {
  auto root = View::make({{0, 0}, {320, 480}});
  auto panel = View::make({{20, 40}, {100, 100}});
  auto button = View::make({{10, 10}, {20, 20}});
  root->addSubview(panel);
  panel->addSubview(button);
  // With nullptr the point goes to root coordinates by adding each frame origin on the way up: (0,
  // 0) + (10, 10) + (20, 40) = (30, 50).
  expectNear(button->convertPoint({0, 0}, nullptr), {30, 50});
  expectNear(button->convertPoint({5, 5}, root.get()), {35, 55});
  // The reverse direction subtracts the same offsets.
  expectNear(root->convertPoint({35, 55}, button.get()), {5, 5});
  // button's origin inside panel is (10, 10), so its (0, 0) is panel's (10, 10).
  expectNear(panel->convertPointFrom({0, 0}, button.get()), {10, 10});
  EXPECT_EQ(button->frameInRoot(), (Rect{{30, 50}, {20, 20}}));

  // A quarter turn about the panel's centre (70, 90): its top-left corner goes to the top right.
  panel->setTransform(Affine::rotation(std::numbers::pi / 2));
  EXPECT_NEAR(panel->transform().rotationAngle(), std::numbers::pi / 2, 1e-12);
  // The corner (20, 40) is 50 left and 50 up of the centre (70, 90); a quarter turn puts it 50
  // right and 50 up, at (120, 40).
  expectNear(panel->convertPoint({0, 0}, nullptr), {120, 40});
  // Converting out and back returns the starting point, so the reverse direction applies the
  // inverse transform.
  expectNear(root->convertPoint(panel->convertPoint({12, 34}, nullptr), panel.get()), {12, 34});
  const Rect frame = panel->frame();
  // A quarter turn of a square about its centre covers the same area, so the frame keeps x 20 and
  // width 100.
  EXPECT_NEAR(frame.minX(), 20, 1e-9);
  EXPECT_NEAR(frame.width(), 100, 1e-9);

  // Scrolling a view moves what it holds, not the view.
  panel->setTransform(Affine::identity());
  panel->setBounds({{0, 30}, {100, 100}});
  // A bounds origin of (0, 30) shifts the contents up by 30: button's root y becomes 50 - 30 = 20.
  expectNear(button->convertPoint({0, 0}, nullptr), {30, 20});
  EXPECT_EQ(panel->frame(), (Rect{{20, 40}, {100, 100}}));
}

}  // namespace
}  // namespace plat::ui
