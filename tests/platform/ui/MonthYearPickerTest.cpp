/*
 * Checks MonthYearPicker: the month and year it opens on, taken from the clock and the device time
 * zone, and its slide up from below the screen and back down. It also checks that done and cancel
 * reach its delegate, that months and years off its wheels are refused, what happens to the
 * selection when the year range changes, and how the picker draws. The fixture puts a white 320 by
 * 568 view in place of the screen, a picker just below its bottom, and an Owner as delegate that
 * records each call as a string. Presses go through the jqtest helpers, which return false when
 * the picker refuses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/DateFormat.h"
#include "testing/FacilitySeam.h"
#include "testing/KeptSnapshot.h"
#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/MonthYearPicker.h"
#include "ui/Snapshot.h"

namespace plat::ui {
namespace {

// Notes what the picker told it, as "done 7/2024" or "cancel".
class Owner : public MonthYearPickerDelegate {
 public:
  void pickerDidPressDoneWithMonth(MonthYearPicker& /*picker*/, int month, int year) override {
    heard.push_back("done " + std::to_string(month) + "/" + std::to_string(year));
  }
  void pickerDidPressCancel(MonthYearPicker& /*picker*/) override { heard.emplace_back("cancel"); }
  // Calls in the order they arrived.
  std::vector<std::string> heard;
};

class MonthYearPickerTest : public ::testing::Test {
 protected:
  MonthYearPickerTest() {
    screen_->setBackgroundColor(Color::white());
    picker_->setDelegate(owner_);
    screen_->addSubview(picker_);
  }

  jqtest::TestContext test_;
  std::shared_ptr<View> screen_ = View::make({{0, 0}, {320, 568}});
  // Placed as screens place it: just below the bottom, out of sight.
  std::shared_ptr<MonthYearPicker> picker_ = MonthYearPicker::make({{0, 568}, {320, 260}});
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

TEST_F(MonthYearPickerTest, OpensOnTheCurrentMonthWhereTheDeviceIs) {
  struct Case {
    std::string zone;
    double now;
    int month;
    int year;
  };
  // The fixture's clock, then 2026-12-31 20:00 UTC, already the new year in Shanghai.
  const std::vector<Case> cases = {{"UTC", jqtest::TestContext::kStartTime, 3, 2026},
                                   {"UTC", 1798747200, 12, 2026},
                                   {"Asia/Shanghai", 1798747200, 1, 2027}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone + " " + std::to_string(c.now));
    setDeviceTimeZone(c.zone);
    // Sets the clock to the case's absolute time by advancing it by the difference from now.
    test_.clock().advance(c.now - test_.clock().now());
    // A new picker is made for each case, so it opens on that case's zone and time.
    const auto picker = MonthYearPicker::make({{0, 0}, {320, 260}});
    EXPECT_EQ(picker->selectedMonth(), c.month);
    EXPECT_EQ(picker->selectedYear(), c.year);
  }
  setDeviceTimeZone("");
}

TEST_F(MonthYearPickerTest, SlidesUpFromBelowAndBackDown) {
  EXPECT_FALSE(picker_->isShown());
  // Out of sight it cannot be pressed.
  EXPECT_FALSE(jqtest::pressCancel(*picker_));

  picker_->show();
  // Once shown, the 260-point picker sits flush with the bottom at 568 - 260 = 308. The frame
  // already reports that end position while the centre animation runs.
  EXPECT_EQ(picker_->frame(), (Rect{{0, 308}, {320, 260}}));
  EXPECT_TRUE(picker_->isShown());
  const auto slide = picker_->runningAnimation(AnimatedProperty::Center);
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->duration(), MonthYearPicker::kSlideDuration);
  // Lets the slide finish before hiding.
  test_.clock().advance(1);

  picker_->hide();
  EXPECT_EQ(picker_->frame(), (Rect{{0, 568}, {320, 260}}));
  EXPECT_FALSE(picker_->isShown());
  // Showing and hiding alone tell the delegate nothing.
  EXPECT_TRUE(owner_->heard.empty());
}

TEST_F(MonthYearPickerTest, DoneAndCancelReachTheDelegate) {
  picker_->show();
  ASSERT_TRUE(jqtest::pressDone(*picker_, 7, 2024));
  EXPECT_EQ(picker_->selectedMonth(), 7);
  EXPECT_EQ(picker_->selectedYear(), 2024);
  ASSERT_TRUE(jqtest::pressCancel(*picker_));
  // Ends of both wheels.
  ASSERT_TRUE(jqtest::pressDone(*picker_, 12, MonthYearPicker::kDefaultLastYear));
  ASSERT_TRUE(jqtest::pressDone(*picker_, 1, MonthYearPicker::kDefaultFirstYear));
  // The heard strings show that the default wheels run from 1970 to 2099.
  EXPECT_EQ(owner_->heard, (std::vector<std::string>{"done 7/2024", "cancel", "done 12/2099", "done 1/1970"}));
}

TEST_F(MonthYearPickerTest, SpinsOffTheWheelsAreRefused) {
  picker_->show();
  ASSERT_TRUE(picker_->setYearRange(2000, 2030));
  struct Case {
    int month;
    int year;
  };
  // Month 0 or 13, or a year outside 2000 to 2030, is refused, and so is a case where both are
  // wrong.
  for (const Case& c : {Case{0, 2024}, Case{13, 2024}, Case{5, 1999}, Case{5, 2031}, Case{13, 2031}}) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    EXPECT_FALSE(jqtest::pressDone(*picker_, c.month, c.year));
    // A refused press leaves the selection on the month the picker opened on, March 2026.
    EXPECT_EQ(picker_->selectedMonth(), 3);
    EXPECT_EQ(picker_->selectedYear(), 2026);
  }
  EXPECT_TRUE(owner_->heard.empty());
}

TEST_F(MonthYearPickerTest, ANewYearRangeKeepsTheYearOnItsWheel) {
  EXPECT_EQ(picker_->firstYear(), MonthYearPicker::kDefaultFirstYear);
  EXPECT_EQ(picker_->lastYear(), MonthYearPicker::kDefaultLastYear);
  ASSERT_TRUE(picker_->setYearRange(2020, 2030));
  // 2026 lies inside 2020 to 2030, so it stays; moving to 2030 to 2040 puts it on the new first
  // year, 2030.
  EXPECT_EQ(picker_->selectedYear(), 2026);
  ASSERT_TRUE(picker_->setYearRange(2030, 2040));
  EXPECT_EQ(picker_->selectedYear(), 2030);
  // The range includes both ends, so 2030 to 2040 gives 11 rows.
  EXPECT_EQ(picker_->wheels().numberOfRowsInComponent(MonthYearPicker::kYearComponent), 11);
  // A range running backwards changes nothing.
  EXPECT_FALSE(picker_->setYearRange(2040, 2030));
  EXPECT_EQ(picker_->firstYear(), 2030);
  EXPECT_EQ(picker_->selectedYear(), 2030);
}

TEST_F(MonthYearPickerTest, DrawsTheBarAndTheChosenMonth) {
  picker_->show();
  test_.clock().advance(1);
  const auto path = test_.home() / "month_picker.png";
  // Scale 2 makes the snapshot 640 by 1136 pixels, so the picker shown at 308 points starts at
  // pixel row 616.
  ASSERT_TRUE(snapshot(*screen_, path, 2));
  ASSERT_TRUE(jqtest::keepSnapshot({screen_.get()}, "month_year_picker"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  // At scale 2 the bar runs from 616 to 704; the wheels' band sits in the middle of the rest.
  const auto count = [&](int top, int bottom, auto test) {
    int found = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image->width(); ++x) found += test(image->pixel(x, y)) ? 1 : 0;
    }
    return found;
  };
  const auto blue = [](Color c) { return c.blue - c.red > 0.4; };
  const auto dark = [](Color c) { return c.red + c.green + c.blue < 0.6; };
  // The bar's rows must hold blue, the wheels below it dark text, and the white screen above the
  // picker nothing dark.
  EXPECT_GT(count(616, 704, blue), 50);
  EXPECT_GT(count(704, 1136, dark), 50);
  EXPECT_EQ(count(0, 616, dark), 0);
}

}  // namespace
}  // namespace plat::ui
