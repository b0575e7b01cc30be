/*
 * Checks Control's target-action dispatch and its state flags. Each target is added with an event
 * mask, and sendActionsForControlEvents runs, in the order added, every target whose mask meets
 * the sent events, once each even when two of its events are sent together. Removing a target
 * stops it within the same pass, while a target added during a pass runs from the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace plat::ui {
namespace {

TEST(ControlTest, TargetsRunForTheirEventsInTheOrderAdded) {
  struct Case {
    unsigned sent;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {kControlEventTouchDown, {"down", "any touch"}},
      {kControlEventTouchUpInside, {"up inside", "any touch"}},
      {kControlEventTouchUpOutside, {"any touch"}},
      {kControlEventValueChanged, {"value"}},
      {kControlEventEditingDidBegin | kControlEventEditingDidEnd, {"editing"}},
      {kControlEventEditingChanged, {}},
  };
  // A fresh control per case. Touch up outside reaches only the combined touch target, editing
  // runs once for two events, and editing changed reaches no target.
  for (const Case& c : cases) {
    auto control = std::make_shared<Control>(Rect{{0, 0}, {10, 10}});
    std::vector<std::string> ran;
    // Each callback keeps its own copy of the name and appends to ran by reference.
    const auto record = [&ran](std::string name) {
      return [&ran, name](Control&) { ran.push_back(name); };
    };
    (void)control->addTarget(record("down"), kControlEventTouchDown);
    (void)control->addTarget(record("up inside"), kControlEventTouchUpInside);
    (void)control->addTarget(
        record("any touch"),
        kControlEventTouchDown | kControlEventTouchUpInside | kControlEventTouchUpOutside);
    (void)control->addTarget(record("value"), kControlEventValueChanged);
    (void)control->addTarget(record("editing"), kControlEventEditingDidBegin | kControlEventEditingDidEnd);
    control->sendActionsForControlEvents(c.sent);
    EXPECT_EQ(ran, c.ran) << c.sent;
  }
}

TEST(ControlTest, RemovedTargetsStopRunningEvenWithinOnePass) {
  auto control = std::make_shared<Control>(Rect{{0, 0}, {10, 10}});
  std::vector<std::string> ran;
  // Captured by reference, so the first callback sees the id assigned below before any pass runs.
  Control::TargetId second = 0;
  const Control::TargetId first = control->addTarget(
      [&](Control& sender) {
        ran.push_back("first");
        sender.removeTarget(second);
        // Added during the pass: runs from the next one.
        (void)sender.addTarget([&](Control&) { ran.push_back("late"); }, kControlEventValueChanged);
      },
      kControlEventValueChanged);
  second = control->addTarget([&](Control&) { ran.push_back("second"); }, kControlEventValueChanged);
  control->sendActionsForControlEvents(kControlEventValueChanged);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));

  // With first gone, the second pass runs only the target that first added, which shows that
  // target was added once and held back until now.
  control->removeTarget(first);
  ran.clear();
  control->sendActionsForControlEvents(kControlEventValueChanged);
  EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

TEST(ControlTest, StateCombinesTheFlags) {
  struct Case {
    bool enabled;
    bool selected;
    bool highlighted;
    unsigned state;
  };
  // Enabled with no other flag is kControlStateNormal, and the flags combine by bitwise or.
  const Case cases[] = {
      {true, false, false, kControlStateNormal},
      {false, false, false, kControlStateDisabled},
      {true, true, true, kControlStateSelected | kControlStateHighlighted},
  };
  for (const Case& c : cases) {
    Control control({{0, 0}, {10, 10}});
    control.setEnabled(c.enabled);
    control.setSelected(c.selected);
    control.setHighlighted(c.highlighted);
    EXPECT_EQ(control.state(), c.state);
  }
}

}  // namespace
}  // namespace plat::ui
