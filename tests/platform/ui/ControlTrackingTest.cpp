/*
 * Checks how a Control tracks a touch driven by TouchSequence. A touch down highlights it, moving
 * beyond a margin around its bounds sends drag exit and drops the highlight, and coming back sends
 * drag enter. Lifting or cancelling sends up inside, up outside or cancel, after which the control
 * is neither highlighted nor tracking. Tracked records each event's name, marked "(lit)" when the
 * control was highlighted as its target ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/TouchSequence.h"

namespace plat::ui {
namespace {

// A 50x50 control at (100, 100) in a 400x400 root; its grown bounds reach from 30 to 220.
struct Tracked {
  std::shared_ptr<View> root = View::make({{0, 0}, {400, 400}});
  std::shared_ptr<Control> control = std::make_shared<Control>(Rect{{100, 100}, {50, 50}});
  std::vector<std::string> seen;

  Tracked() {
    root->addSubview(control);
    const std::pair<unsigned, const char*> names[] = {
        {kControlEventTouchDown, "down"},          {kControlEventTouchDragExit, "exit"},
        {kControlEventTouchDragEnter, "enter"},    {kControlEventTouchUpInside, "up inside"},
        {kControlEventTouchUpOutside, "up outside"}, {kControlEventTouchCancel, "cancel"},
    };
    for (const auto& [event, name] : names) {
      (void)control->addTarget(
          [this, name = std::string(name)](Control& c) {
            // Down and enter are lit while exit, up and cancel are not, so the highlight changes
            // before those targets run.
            seen.push_back(name + (c.isHighlighted() ? " (lit)" : ""));
          },
          event);
    }
  }
};

TEST(ControlTrackingTest, FingerPathsGiveTheirEventsInOrder) {
  struct Case {
    std::string name;
    std::vector<Point> moves;
    Point last;
    bool cancelled;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"stay inside", {{110, 110}, {140, 140}}, {140, 140}, false, {"down (lit)", "up inside"}},
      {"leave and come back",
       {{300, 120}, {310, 120}, {120, 120}},
       {120, 120},
       false,
       {"down (lit)", "exit", "enter (lit)", "up inside"}},
      {"lift outside the margin", {{300, 120}}, {300, 120}, false, {"down (lit)", "exit", "up outside"}},
      {"lift inside the margin", {{200, 120}}, {200, 120}, false, {"down (lit)", "up inside"}},
      {"just past the margin", {{220, 120}}, {220, 120}, false, {"down (lit)", "exit", "up outside"}},
      {"cancel", {{300, 120}}, {300, 120}, true, {"down (lit)", "exit", "cancel"}},
  };
  // The margin runs 70 points past each edge: 200 is inside, and 220, the grown edge itself, is
  // already outside.
  for (const Case& c : cases) {
    Tracked t;
    {
      // Starts at (120, 120), inside the control; the inner block ends the sequence before the
      // checks.
      TouchSequence touch(t.control, {120, 120});
      for (const Point& p : c.moves) touch.moveTo(p);
      if (c.cancelled) {
        touch.cancel(c.last);
      } else {
        touch.end(c.last);
      }
    }
    EXPECT_EQ(t.seen, c.events) << c.name;
    EXPECT_FALSE(t.control->isHighlighted()) << c.name;
    EXPECT_FALSE(t.control->isTracking()) << c.name;
  }
}

TEST(ControlTrackingTest, HighlightFollowsTheFingerAcrossTheMargin) {
  Tracked t;
  TouchSequence touch(t.control, {120, 120});
  EXPECT_TRUE(t.control->isHighlighted());
  touch.moveTo({210, 120});
  EXPECT_TRUE(t.control->isHighlighted()) << "within the margin";
  touch.moveTo({230, 120});
  EXPECT_FALSE(t.control->isHighlighted());
  // 25 is above the grown top edge at 30, so the highlight stays off until the finger reaches 35.
  touch.moveTo({120, 25});
  EXPECT_FALSE(t.control->isHighlighted());
  touch.moveTo({120, 35});
  EXPECT_TRUE(t.control->isHighlighted());
  touch.end({120, 35});
}

TEST(ControlTrackingTest, ATouchOnASubviewIsTrackedInTheControlsCoordinates) {
  Tracked t;
  t.control->setTransform(Affine::scale(2, 2));  // frame now (75, 75) to (175, 175)
  auto icon = View::make({{0, 0}, {10, 10}});
  t.control->addSubview(icon);
  // 300 - 175 = 125 screen points past the edge, but only 62.5 of the control's own.
  {
    // (80, 80) lands on the icon, a subview, yet the control tracks the touch.
    TouchSequence touch(icon, {80, 80});
    touch.moveTo({300, 80});
    touch.end({300, 80});
  }
  // 62.5 of the control's own points is within its 70-point margin, so there is no exit and the
  // lift is up inside.
  EXPECT_EQ(t.seen, (std::vector<std::string>{"down (lit)", "up inside"}));
}

TEST(ControlTrackingTest, ADisabledControlHearsNothing) {
  Tracked t;
  // Disabled, so not even the touch down is sent.
  t.control->setEnabled(false);
  TouchSequence touch(t.control, {120, 120});
  touch.moveTo({300, 300});
  touch.end({300, 300});
  EXPECT_TRUE(t.seen.empty());
}

}  // namespace
}  // namespace plat::ui
