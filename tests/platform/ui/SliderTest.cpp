/*
 * Exercises Slider through simulated touches on a slider placed inside a larger root view. The
 * Fixture logs each down, value and up control event in order, together with the value the slider
 * held at each value event. Each test feeds a TouchSequence from thumb positions that thumbAt
 * works out, then checks the final value or the log. The cases cover continuous and lift-only
 * reporting, grabbing the thumb, clamping and range changes, and a rotated slider. The last test
 * renders a snapshot to a PNG, reads it back with Bitmap and checks the track colours on either
 * side of the thumb.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/TemporaryFolder.h"
#include "testing/TouchSeam.h"
#include "ui/Bitmap.h"
#include "ui/Slider.h"
#include "ui/Snapshot.h"
#include "ui/TouchSequence.h"

namespace plat::ui {
namespace {

// A 228-point slider from 0 to 100: the thumb's centre travels 200 points, from x 14 to 214.
struct Fixture {
  std::shared_ptr<View> root = View::make({{0, 0}, {400, 400}});
  std::shared_ptr<Slider> slider = std::make_shared<Slider>(Rect{{50, 100}, {228, 40}});
  std::vector<std::string> events;
  std::vector<double> reported;

  Fixture() {
    root->addSubview(slider);
    slider->setMaximumValue(100);
    (void)slider->addTarget(
        [this](Control& c) {
          events.emplace_back("value");
          // The value is read inside the callback, so each entry is the slider's value at the
          // moment of that event, not its final value.
          reported.push_back(static_cast<Slider&>(c).value());
        },
        kControlEventValueChanged);
    (void)slider->addTarget([this](Control&) { events.emplace_back("down"); }, kControlEventTouchDown);
    (void)slider->addTarget([this](Control&) { events.emplace_back("up"); },
                            kControlEventTouchUpInside | kControlEventTouchUpOutside);
  }

  // The thumb's centre in root coordinates for `value`.
  Point thumbAt(double value) const { return slider->convertPoint(slider->thumbRectForValue(value).center(), nullptr); }
};

// In continuous mode each move that changes the value reports it: 25, then 50. The end at the same
// point as the last move adds no further report. With continuous off, the two moves report nothing
// and a single 50 is reported on lift.
TEST(SliderTest, ContinuousReportsWhileDraggingOtherwiseOnceOnLift) {
  struct Case {
    bool continuous;
    std::vector<std::string> events;
    std::vector<double> reported;
  };
  const Case cases[] = {
      {true, {"down", "value", "value", "up"}, {25, 50}},
      {false, {"down", "value", "up"}, {50}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.slider->setContinuous(c.continuous);
    {
      TouchSequence touch(f.slider, f.thumbAt(0));
      touch.moveTo(f.thumbAt(25));
      touch.moveTo(f.thumbAt(50));
      touch.end(f.thumbAt(50));
    }
    EXPECT_EQ(f.events, c.events) << c.continuous;
    EXPECT_EQ(f.reported, c.reported) << c.continuous;
    EXPECT_DOUBLE_EQ(f.slider->value(), 50) << c.continuous;
  }
}

TEST(SliderTest, OnlyAFingerOnTheThumbMovesIt) {
  Fixture f;
  f.slider->setValue(50);
  {
    // On the bare track near the start, well away from the thumb in the middle.
    TouchSequence touch(f.slider, f.thumbAt(0));
    touch.moveTo(f.thumbAt(10));
    touch.end(f.thumbAt(10));
  }
  EXPECT_DOUBLE_EQ(f.slider->value(), 50);
  // A touch that misses the thumb still sends down and up, but no value event and no change.
  EXPECT_EQ(f.events, (std::vector<std::string>{"down", "up"}));
}

TEST(SliderTest, TheThumbKeepsWhereItWasGrabbed) {
  Fixture f;
  f.slider->setValue(50);
  // The thumb is grabbed 8 points right of its centre. The 20-point move is a tenth of the
  // 200-point travel, so the value goes from 50 to 60. It would reach 64 if the slider snapped the
  // thumb centre under the finger.
  const Point grab{f.thumbAt(50).x + 8, f.thumbAt(50).y};
  TouchSequence touch(f.slider, grab);
  touch.moveTo({grab.x + 20, grab.y});
  touch.end({grab.x + 20, grab.y});
  EXPECT_DOUBLE_EQ(f.slider->value(), 60);
}

TEST(SliderTest, ValuesAreClampedToTheRange) {
  struct Case {
    std::string name;
    double set;
    double dragBy;  // points along the track from the thumb; 0: no drag
    double expected;
  };
  // Setting a value clamps it, and so does dragging. A 300-point drag from x 14 would pass the end
  // at 214, so it stops at 100, and a drag the other way stops at 0.
  const Case cases[] = {
      {"set below", -5, 0, 0},
      {"set above", 150, 0, 100},
      {"dragged past the end", 0, 300, 100},
      {"dragged before the start", 100, -300, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.slider->setValue(c.set);
    if (c.dragBy != 0) {
      const Point from = f.thumbAt(f.slider->value());
      TouchSequence touch(f.slider, from);
      touch.moveTo({from.x + c.dragBy, from.y});
      touch.end({from.x + c.dragBy, from.y});
    }
    EXPECT_DOUBLE_EQ(f.slider->value(), c.expected) << c.name;
  }
}

TEST(SliderTest, ANewRangeClampsTheValue) {
  Slider slider({{0, 0}, {228, 40}});
  slider.setMaximumValue(10);
  slider.setValue(8);
  // Lowering the maximum below the current value pulls the value down to 5.
  slider.setMaximumValue(5);
  EXPECT_DOUBLE_EQ(slider.value(), 5);
  // A minimum of 7 above the maximum of 5 raises the maximum to meet it, and the value follows to
  // 7.
  slider.setMinimumValue(7);
  EXPECT_DOUBLE_EQ(slider.minimumValue(), 7);
  EXPECT_DOUBLE_EQ(slider.maximumValue(), 7) << "the range never turns inside out";
  EXPECT_DOUBLE_EQ(slider.value(), 7);
}

TEST(SliderTest, ARotatedSliderFollowsTheFingerAlongItsOwnAxis) {
  Fixture f;
  // Turned a quarter anticlockwise: its minimum at the bottom, its maximum at the top.
  f.slider->setTransform(Affine::rotation(-std::numbers::pi / 2));
  const Point from = f.thumbAt(0);
  // After the rotation a higher value sits higher on screen, so y falls as the value rises.
  EXPECT_GT(from.y, f.thumbAt(100).y);
  {
    TouchSequence touch(f.slider, from);
    // Moving 100 points straight up covers half of the 200-point travel along the rotated axis,
    // giving 50. EXPECT_NEAR absorbs the floating error from the rotation.
    touch.moveTo({from.x, from.y - 100});
    touch.end({from.x, from.y - 100});
  }
  EXPECT_NEAR(f.slider->value(), 50, 1e-9);

  // The seam's helper has to reach exactly 80 on the rotated slider as well.
  jqtest::dragSlider(*f.slider, 80);
  EXPECT_NEAR(f.slider->value(), 80, 1e-9);
}

TEST(SliderTest, TracksAreTintedEitherSideOfTheThumb) {
  const TemporaryFolder folder("slider");
  auto slider = std::make_shared<Slider>(Rect{{0, 0}, {228, 40}});
  slider->setValue(0.5);
  slider->setMinimumTrackTintColor(Color::fromRGB255(255, 0, 0));
  slider->setMaximumTrackTintColor(Color::fromRGB255(0, 0, 255));
  const auto path = folder.path() / "slider.png";
  ASSERT_TRUE(snapshot(*slider, path, 1));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  // x 40 lies left of the thumb in the red minimum track, x 190 lies right of it in the blue
  // maximum track, and x 114 is the middle of the 228-point width, where the thumb is drawn white.
  EXPECT_EQ(image->pixel(40, 20), Color::fromRGB255(255, 0, 0));
  EXPECT_EQ(image->pixel(190, 20), Color::fromRGB255(0, 0, 255));
  EXPECT_EQ(image->pixel(114, 20), Color::white()) << "the thumb";
}

}  // namespace
}  // namespace plat::ui
