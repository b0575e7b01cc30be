#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "testing/KeptSnapshot.h"
#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/DatePicker.h"
#include "ui/RichTextLabel.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

bool isReddish(Color c) { return c.red - std::max(c.green, c.blue) > 0.3; }
bool isDark(Color c) { return c.red + c.green + c.blue < 0.6; }

// Whether any pixel of the rows [top, bottom) passes `test`.
template <class Test>
bool anyInRows(const Bitmap& image, int top, int bottom, Test test) {
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (test(image.pixel(x, y))) return true;
    }
  }
  return false;
}

// The longest run of reddish pixels along one row of the rows [top, bottom).
int longestReddishRun(const Bitmap& image, int top, int bottom) {
  int best = 0;
  for (int y = top; y < bottom; ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = isReddish(image.pixel(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

TEST(FacilitySnapshotTest, DrawsAColouredUnderlinedLinkAndADatePicker) {
  jqtest::TestContext test;
  auto root = View::make({{0, 0}, {320, 300}});
  root->setBackgroundColor(Color::white());
  auto label = std::make_shared<RichTextLabel>(Rect{{0, 20}, {320, 30}});
  label->setFont(Font::system(14));
  label->setTextAlignment(TextAlignment::center);
  label->setText("登录<a href=1><u><font color=#E02020>www.example.com/dl</font></u></a>下载客户端");
  root->addSubview(label);
  auto picker = std::make_shared<DatePicker>(Rect{{0, 80}, {320, 216}});
  picker->setMode(DatePickerMode::dateAndTime);
  root->addSubview(picker);

  const auto path = test.home() / "facilities.png";
  ASSERT_TRUE(snapshot(*root, path, 2));
  ASSERT_TRUE(jqtest::keepSnapshot({root.get()}, "rich_label_and_date_picker"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  // At scale 2: the label's rows are 40 to 100, the picker's band 332 to 404. The link is red and
  // its underline one long red line; the words around it are dark.
  EXPECT_TRUE(anyInRows(*image, 40, 100, isDark));
  EXPECT_GT(longestReddishRun(*image, 40, 100), 200);
  EXPECT_TRUE(anyInRows(*image, 340, 396, isDark));
  EXPECT_FALSE(anyInRows(*image, 340, 396, isReddish));
}

}  // namespace
}  // namespace plat::ui
