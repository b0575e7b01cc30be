/*
 * Exercises a date picker and a multi-wheel picker view, both driven from code and through
 * simulated spins. Values set from code are never reported, spins are reported once, and spins
 * that are out of range or on a disabled picker are refused. Wheels acts as data source and
 * delegate; its counts can change and be reread with reloadAllComponents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "ui/DatePicker.h"
#include "ui/PickerView.h"

namespace plat::ui {
namespace {

// Two wheels: `counts[c]` rows in component c, named "c:r"; notes each selection.
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  // The picker's wheel count follows counts, so reassigning counts and reloading changes both
  // wheels.
  std::int64_t numberOfComponents(PickerView& /*picker*/) override { return static_cast<std::int64_t>(counts.size()); }
  std::int64_t numberOfRows(PickerView& /*picker*/, std::int64_t component) override {
    return counts[static_cast<std::size_t>(component)];
  }
  std::string titleForRow(const PickerView& /*picker*/, std::int64_t row, std::int64_t component) override {
    return std::to_string(component) + ":" + std::to_string(row);
  }
  // Records only delegate selections, so it shows which changes came from spins rather than from
  // selectRow.
  void didSelectRow(PickerView& /*picker*/, std::int64_t row, std::int64_t component) override {
    selections.push_back(std::to_string(component) + ":" + std::to_string(row));
  }
  // Component 0 has 12 rows and component 1 has 5.
  std::vector<std::int64_t> counts{12, 5};
  std::vector<std::string> selections;
};

TEST(PickerTest, ASpinReportsTheDateToTheTargets) {
  jqtest::TestContext test;
  auto picker = std::make_shared<DatePicker>(Rect{{0, 0}, {320, 216}});
  // A new date picker starts at the test context's start time.
  EXPECT_EQ(picker->date(), jqtest::TestContext::kStartTime);
  picker->setMode(DatePickerMode::date);
  picker->setLocale("zh_CN");
  std::vector<double> reported;
  (void)picker->addTarget([&](Control& control) { reported.push_back(static_cast<DatePicker&>(control).date()); },
                          kControlEventValueChanged);
  // From code: no report.
  picker->setDate(1700000000, true);
  EXPECT_EQ(picker->date(), 1700000000);
  EXPECT_TRUE(reported.empty());
  // A simulated spin reports exactly once, with the new date already in place when the target
  // reads it.
  ASSERT_TRUE(jqtest::spinDate(*picker, 1800000000));
  EXPECT_EQ(reported, std::vector<double>{1800000000});
  // Nobody spins a disabled picker.
  picker->setEnabled(false);
  // The spin is refused and the date stays at the last spun value.
  EXPECT_FALSE(jqtest::spinDate(*picker, 1900000000));
  EXPECT_EQ(picker->date(), 1800000000);
}

TEST(PickerTest, ASpunWheelReachesTheDelegate) {
  auto wheels = std::make_shared<Wheels>();
  auto picker = std::make_shared<PickerView>(Rect{{0, 0}, {320, 216}});
  picker->setDataSource(wheels);
  picker->setDelegate(wheels);
  ASSERT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 5);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  // Selecting from code moves the wheel but calls no delegate, as the next check confirms.
  picker->selectRow(7, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 7);
  EXPECT_TRUE(wheels->selections.empty());

  EXPECT_TRUE(jqtest::spinRow(*picker, 1, 4));
  EXPECT_EQ(picker->selectedRowInComponent(1), 4);
  struct Case {
    const char* what;
    std::int64_t component;
    std::int64_t row;
  };
  // Row 5 equals the count of 5 and is past the end, -1 is negative, and component 2 is beyond the
  // two wheels.
  const Case outOfRange[] = {{"row past the end", 1, 5}, {"negative row", 0, -1}, {"no such wheel", 2, 0}};
  for (const Case& c : outOfRange) EXPECT_FALSE(jqtest::spinRow(*picker, c.component, c.row)) << c.what;
  // Only the one valid spin reached the delegate.
  EXPECT_EQ(wheels->selections, std::vector<std::string>{"1:4"});

  // Fewer rows after a reload keep the selection on the wheel.
  wheels->counts = {3, 0};
  picker->reloadAllComponents();
  // Wheel 0 was on row 7, which is clamped to row 2 of 3. Wheel 1 now has no rows, so it reports
  // kNoRow.
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_EQ(picker->selectedRowInComponent(1), PickerView::kNoRow);
}

}  // namespace
}  // namespace plat::ui
