/*
 * Tests the scroll view: the order of delegate calls around drags, flings, bounces and paging, and
 * finger pans with scrolling turned off. It also checks that the offset moves subviews for drawing
 * and hit tests, and that an animated offset finishes on the test clock. scrollRectToVisible and
 * zoom clamping are covered too. Recorder logs each delegate call with the offset it reads at that
 * moment, and ScrollFixture builds a 320 by 480 scroll view with a given content size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/ScrollSeam.h"
#include "testing/TestContext.h"
#include "testing/UiSeam.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

namespace plat::ui {
namespace {

// Formats a point as "x,y" with both coordinates truncated to whole numbers.
std::string at(Point p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// Writes down every delegate call, with the offset the delegate reads at that moment.
struct Recorder : ScrollViewDelegate {
  std::vector<std::string> events;
  std::shared_ptr<View> zoomed;

  void scrollViewDidScroll(ScrollView& s) override { events.push_back("didScroll " + at(s.contentOffset())); }
  void scrollViewWillBeginDragging(ScrollView& s) override {
    events.push_back("willBeginDragging " + at(s.contentOffset()));
  }
  void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
    events.push_back("didEndDragging " + at(s.contentOffset()) + (decelerate ? " decelerating" : ""));
  }
  // Recorded without an offset, so the expected lists carry no position for it.
  void scrollViewWillBeginDecelerating(ScrollView&) override { events.emplace_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView& s) override {
    events.push_back("didEndDecelerating " + at(s.contentOffset()));
  }
  void scrollViewDidEndScrollingAnimation(ScrollView& s) override {
    events.push_back("didEndScrollingAnimation " + at(s.contentOffset()));
  }
  // Stays null until a test sets it, and while it is null, zooming does nothing.
  std::shared_ptr<View> viewForZooming(ScrollView&) override { return zoomed; }
  void scrollViewDidZoom(ScrollView& s) override { events.push_back("didZoom " + at(s.contentOffset())); }
};

struct ScrollFixture {
  jqtest::TestContext test;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<ScrollView> scroll = ScrollView::make({{0, 0}, {320, 480}});

  // The default 320 by 1000 content is taller than the 480-point bounds, so offsets run from 0 to
  // 520.
  explicit ScrollFixture(Size content = {320, 1000}) {
    scroll->setContentSize(content);
    scroll->setDelegate(recorder);
  }
};

using Events = std::vector<std::string>;

TEST(ScrollViewTest, ADragReportsInThePlatformsOrder) {
  struct Case {
    const char* what;
    Size content;
    bool paging;
    bool bounces;
    std::vector<Point> offsets;
    jqtest::Release release;
    Events events;
  };
  // The tall content clamps at y 520, which is 1000 minus 480. The page content is three pages of
  // 320, at x 0, 320 and 640.
  const Size tall{320, 1000};
  const Size pages{960, 480};
  // A fling to 900 ends at 520, and a pull past the top bounces back to 0. Without bounce the
  // offset is held at 0, so no didScroll is sent. When paging, a release past half a page, at 200,
  // goes on to 320, while 100 goes back to 0. A release exactly on 320 needs no deceleration.
  const Case cases[] = {
      {"let go where it is", tall, false, true, {{0, 50}, {0, 120}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didScroll 0,50", "didScroll 0,120", "didEndDragging 0,120"}},
      {"flung on", tall, false, true, {{0, 50}}, jqtest::Release::decelerateTo({0, 300}),
       {"willBeginDragging 0,0", "didScroll 0,50", "didEndDragging 0,50 decelerating", "willBeginDecelerating",
        "didScroll 0,300", "didEndDecelerating 0,300"}},
      {"flung past the end", tall, false, true, {{0, 50}}, jqtest::Release::decelerateTo({0, 900}),
       {"willBeginDragging 0,0", "didScroll 0,50", "didEndDragging 0,50 decelerating", "willBeginDecelerating",
        "didScroll 0,520", "didEndDecelerating 0,520"}},
      {"pulled past the top bounces back", tall, false, true, {{0, -60}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didScroll 0,-60", "didEndDragging 0,-60 decelerating", "willBeginDecelerating",
        "didScroll 0,0", "didEndDecelerating 0,0"}},
      {"held at the top without bounce", tall, false, false, {{0, -60}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didEndDragging 0,0"}},
      {"paging on to the next page", pages, true, true, {{100, 0}, {200, 0}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didScroll 100,0", "didScroll 200,0", "didEndDragging 200,0 decelerating",
        "willBeginDecelerating", "didScroll 320,0", "didEndDecelerating 320,0"}},
      {"paging back to the page it left", pages, true, true, {{100, 0}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didScroll 100,0", "didEndDragging 100,0 decelerating", "willBeginDecelerating",
        "didScroll 0,0", "didEndDecelerating 0,0"}},
      {"paging flung to the last page", pages, true, true, {{300, 0}}, jqtest::Release::decelerateTo({700, 0}),
       {"willBeginDragging 0,0", "didScroll 300,0", "didEndDragging 300,0 decelerating", "willBeginDecelerating",
        "didScroll 640,0", "didEndDecelerating 640,0"}},
      {"paging let go on a page", pages, true, true, {{320, 0}}, jqtest::Release::none(),
       {"willBeginDragging 0,0", "didScroll 320,0", "didEndDragging 320,0"}},
  };
  for (const Case& c : cases) {
    ScrollFixture f(c.content);
    f.scroll->setPagingEnabled(c.paging);
    f.scroll->setBounces(c.bounces);
    // Drives the given offsets as one drag, then releases it as the case says.
    ASSERT_TRUE(jqtest::drag(*f.scroll, c.offsets, c.release)) << c.what;
    EXPECT_EQ(f.recorder->events, c.events) << c.what;
    // After the release, no drag is in progress in any case.
    EXPECT_FALSE(f.scroll->isDragging()) << c.what;
  }
}

TEST(ScrollViewTest, AFingerDragsTheContentAndScrollingCanBeTurnedOff) {
  ScrollFixture f;
  // Pan values are finger movements: moving the finger up by 30 and then 80 scrolls the content
  // down to 30 and then 80.
  jqtest::pan(*f.scroll, {{0, -30}, {0, -80}});
  EXPECT_EQ(f.scroll->contentOffset(), (Point{0, 80}));
  EXPECT_EQ(f.recorder->events, (Events{"willBeginDragging 0,0", "didScroll 0,30", "didScroll 0,80",
                                        "didEndDragging 0,80"}));

  f.recorder->events.clear();
  // With scrolling off, the pan does nothing and drag reports failure. No delegate call is made
  // and the offset stays at 80.
  f.scroll->setScrollEnabled(false);
  jqtest::pan(*f.scroll, {{0, -30}});
  EXPECT_FALSE(jqtest::drag(*f.scroll, {{0, 200}}, jqtest::Release::none()));
  EXPECT_EQ(f.scroll->contentOffset(), (Point{0, 80}));
  EXPECT_TRUE(f.recorder->events.empty());
}

TEST(ScrollViewTest, TheContentMovesUnderTheBoundsForDrawingAndTouches) {
  ScrollFixture f;
  auto screen = View::make({{0, 0}, {320, 480}});
  screen->addSubview(f.scroll);
  auto row = View::make({{0, 600}, {320, 44}});
  f.scroll->addSubview(row);
  f.scroll->setContentOffset({0, 500});
  // The row is at y 600 in the content, and an offset of 500 places it at 100 in the root.
  EXPECT_EQ(row->frameInRoot(), (Rect{{0, 100}, {320, 44}}));
  // Touches follow the drawing: y 110 falls inside the row's 100 to 144 band.
  EXPECT_EQ(screen->hitTest({10, 110}), row);
  // Setting the offset from code still sends a single didScroll.
  EXPECT_EQ(f.recorder->events, (Events{"didScroll 0,500"}));
}

TEST(ScrollViewTest, AnAnimatedOffsetEndsOnTheRunLoopClock) {
  ScrollFixture f;
  // Animated: the offset and didScroll take effect at once. The end is only reported once the full
  // duration has passed on the test clock.
  f.scroll->setContentOffset({0, 200}, true);
  EXPECT_EQ(f.scroll->contentOffset(), (Point{0, 200}));
  f.test.clock().advance(ScrollView::kScrollAnimationDuration / 2);
  EXPECT_EQ(f.recorder->events, (Events{"didScroll 0,200"}));
  f.test.clock().advance(ScrollView::kScrollAnimationDuration / 2);
  EXPECT_EQ(f.recorder->events, (Events{"didScroll 0,200", "didEndScrollingAnimation 0,200"}));

  // A drag stops a running animation: it never reports its end.
  f.recorder->events.clear();
  f.scroll->setContentOffset({0, 300}, true);
  // The drag interrupts the animation, and advancing the clock afterwards brings no end report.
  ASSERT_TRUE(jqtest::drag(*f.scroll, {{0, 310}}, jqtest::Release::none()));
  f.test.clock().advance(1);
  EXPECT_EQ(f.recorder->events, (Events{"didScroll 0,300", "willBeginDragging 0,300", "didScroll 0,310",
                                        "didEndDragging 0,310"}));
}

TEST(ScrollViewTest, ScrollsTheLeastThatShowsARect) {
  struct Case {
    Rect rect;
    Point offset;
  };
  // With a 40-point top inset, offsets run from -40 to 520. A rect at 100 to 150 is already
  // visible. One at 500 to 550 needs 70, so its bottom meets 480. Rects past the end clamp to 520,
  // and a rect above the top clamps to -40.
  const Case cases[] = {
      {{{0, 100}, {320, 50}}, {0, 0}},  {{{0, 500}, {320, 50}}, {0, 70}},
      {{{0, 900}, {320, 200}}, {0, 520}}, {{{0, -50}, {320, 20}}, {0, -40}},
  };
  for (const Case& c : cases) {
    ScrollFixture f;
    f.scroll->setContentInset({.top = 40});
    f.scroll->scrollRectToVisible(c.rect, false);
    EXPECT_EQ(f.scroll->contentOffset(), c.offset) << c.rect.minY();
  }
}

TEST(ScrollViewTest, ZoomsTheDelegatesViewWithinItsScales) {
  ScrollFixture f;
  f.scroll->setMinimumZoomScale(0.5);
  f.scroll->setMaximumZoomScale(3);
  // With no view to zoom, the scale stays 1 and no event is sent.
  f.scroll->setZoomScale(2);
  EXPECT_EQ(f.scroll->zoomScale(), 1);
  EXPECT_TRUE(f.recorder->events.empty());

  f.recorder->zoomed = std::make_shared<ImageView>(Rect{{0, 0}, {100, 80}});
  f.scroll->addSubview(f.recorder->zoomed);
  // 5 is capped at the maximum of 3, so the 100 by 80 view and the content size both become 300 by
  // 240.
  f.scroll->setZoomScale(5);
  EXPECT_EQ(f.scroll->zoomScale(), 3);
  EXPECT_EQ(f.scroll->contentSize(), (Size{300, 240}));
  EXPECT_EQ(f.recorder->zoomed->frame(), (Rect{{0, 0}, {300, 240}}));
  // 0.1 is raised to the minimum of 0.5. Each of the two changes sent one didZoom at offset 0,0.
  f.scroll->setZoomScale(0.1);
  EXPECT_EQ(f.scroll->zoomScale(), 0.5);
  EXPECT_EQ(f.recorder->events, (Events{"didZoom 0,0", "didZoom 0,0"}));
}

}  // namespace
}  // namespace plat::ui
