/*
 * Tests Switch through scripted steps applied by run, checking the final on state and every value
 * that valueChanged targets were sent. Taps are made by sending the touch-down and touch-up
 * control events directly rather than real touches. A second test renders the switch at its 51 by
 * 31 size and checks which half the white knob covers, and where the on tint shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/TemporaryFolder.h"
#include "ui/Bitmap.h"
#include "ui/Snapshot.h"
#include "ui/Switch.h"

namespace plat::ui {
namespace {

enum class Step { setOn, setOff, tap, tapOutside, disable };

void run(Switch& control, Step step) {
  switch (step) {
    // setOn, with or without its second argument, is a change from code: the table below expects
    // neither form to report.
    case Step::setOn: control.setOn(true, true); break;
    case Step::setOff: control.setOn(false); break;
    case Step::tap:
      // Down then up-inside is what the switch takes as a tap, so it toggles and reports the new
      // value.
      control.sendActionsForControlEvents(kControlEventTouchDown);
      control.sendActionsForControlEvents(kControlEventTouchUpInside);
      break;
    case Step::tapOutside:
      control.sendActionsForControlEvents(kControlEventTouchDown);
      control.sendActionsForControlEvents(kControlEventTouchUpOutside);
      break;
    case Step::disable: control.setEnabled(false); break;
  }
}

TEST(SwitchTest, TapsToggleAndReportWhileCodeChangesQuietly) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool on;
    // The value each valueChanged target saw, in order.
    std::vector<bool> reported;
  };
  // A tap after setOn toggles from on to off, so it reports false. Releasing outside and tapping a
  // disabled switch change nothing, even though the same events are sent.
  const Case cases[] = {
      {"starts off", {}, false, {}},
      {"set on by code", {Step::setOn}, true, {}},
      {"set on then off", {Step::setOn, Step::setOff}, false, {}},
      {"one tap", {Step::tap}, true, {true}},
      {"two taps", {Step::tap, Step::tap}, false, {true, false}},
      {"tap after code", {Step::setOn, Step::tap}, false, {false}},
      {"released outside", {Step::tapOutside}, false, {}},
      {"disabled", {Step::disable, Step::tap}, false, {}},
  };
  for (const Case& c : cases) {
    auto control = std::make_shared<Switch>(Rect{{0, 0}, {51, 31}});
    std::vector<bool> reported;
    static_cast<void>(control->addTarget(
        [&reported](Control& sender) { reported.push_back(static_cast<Switch&>(sender).isOn()); },
        kControlEventValueChanged));
    for (const Step step : c.steps) run(*control, step);
    EXPECT_EQ(control->isOn(), c.on) << c.what;
    EXPECT_EQ(reported, c.reported) << c.what;
  }
}

TEST(SwitchTest, TheKnobSitsAtTheEndShowingTheValue) {
  const TemporaryFolder folder("switch");
  const Color tint = Color::fromRGB255(0, 0, 255);
  struct Case {
    bool on;
    // Whether the knob (white) covers a point in the left and in the right half.
    bool leftWhite;
    bool rightWhite;
  };
  // Off leaves the knob on the left, covering x 12; on moves it right, covering x 38. Both points
  // sit on the middle row, y 15.
  for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
    auto control = std::make_shared<Switch>(Rect{{0, 0}, {51, 31}});
    control->setOnTintColor(tint);
    control->setOn(c.on);
    const auto path = folder.path() / "switch.png";
    ASSERT_TRUE(snapshot(*control, path, 1));
    const auto image = Bitmap::readPng(path);
    ASSERT_TRUE(image);
    // Lambda so each sample reads the image of the current case.
    const auto white = [&image](int x) { return image->pixel(x, 15) == Color::white(); };
    EXPECT_EQ(white(12), c.leftWhite) << c.on;
    EXPECT_EQ(white(38), c.rightWhite) << c.on;
    // The track shows the tint only when on.
    EXPECT_EQ(image->pixel(c.on ? 5 : 46, 15) == tint, c.on) << c.on;
  }
}

}  // namespace
}  // namespace plat::ui
