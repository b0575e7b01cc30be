// A settings-like screen as later screens build it: a bar with a title and a back button, a
// grouped table with headers, a name field being edited and the keyboard up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/KeptSnapshot.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Keyboard.h"
#include "ui/Label.h"
#include "ui/Snapshot.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// The bar colour, checked again at a pixel in the top right of the snapshot.
constexpr Color kBar = Color::fromRGB255(0, 89, 153);

// One object serves as both data source and delegate: two sections with 2 and 3 rows. It keeps the
// name field so the test can type into it after the table has placed it in a cell.
struct SettingsRows : TableViewDataSource, TableViewDelegate {
  // The field spans x 90 to 305 inside the cell, so a point 5 from the row's right edge falls past
  // it.
  std::shared_ptr<TextField> nameField = std::make_shared<TextField>(Rect{{90, 7}, {215, 30}});

  int numberOfSections(TableView& /*table*/) override { return 2; }
  int numberOfRows(TableView& /*table*/, int section) override { return section == 0 ? 2 : 3; }
  std::optional<std::string> titleForHeader(TableView& /*table*/, int section) override {
    return section == 0 ? "个人资料" : "通知 Notifications";
  }
  // Row 0 of section 0 hosts the name field and has no selection highlight, and row 1 shows a
  // phone number as detail. In section 1, rows 0 and 1 get switches, only the first one on, and
  // row 2 gets a disclosure indicator.
  std::shared_ptr<TableViewCell> cellForRow(TableView& /*table*/, IndexPath at) override {
    auto cell = TableViewCell::make(TableViewCellStyle::value1, "row");
    if (at.section == 0 && at.row == 0) {
      cell->textLabel()->setText("姓名");
      cell->setSelectionStyle(SelectionStyle::none);
      cell->contentView()->addSubview(nameField);
    } else if (at.section == 0) {
      cell->textLabel()->setText("手机");
      cell->detailTextLabel()->setText("13800000002");
    } else {
      // Indexed by row, which matches the three rows numberOfRows gives section 1.
      const char* titles[] = {"新消息提醒", "声音", "关于 JQ"};
      cell->textLabel()->setText(titles[at.row]);
      if (at.row < 2) {
        auto toggle = std::make_shared<Switch>(Rect{{0, 0}, {51, 31}});
        toggle->setOn(at.row == 0);
        cell->setAccessoryView(toggle);
      } else {
        cell->setAccessoryType(AccessoryType::disclosureIndicator);
      }
    }
    return cell;
  }
};

TEST(PhoneScreenSnapshotTest, GroupedTableWithAFieldBeingEditedAndTheKeyboardUp) {
  jqtest::TestContext test;
  auto window = Window::make({{0, 0}, {320, 568}});
  window->makeKeyAndVisible();
  // 64 tall: the title and back button sit at y 20 with height 44, below the status strip.
  auto bar = View::make({{0, 0}, {320, 64}});
  bar->setBackgroundColor(kBar);
  auto title = std::make_shared<Label>(Rect{{0, 20}, {320, 44}});
  title->setText("设置");
  title->setFont(Font::boldSystem(18));
  title->setTextColor(Color::white());
  title->setTextAlignment(TextAlignment::center);
  bar->addSubview(title);
  auto back = Button::make({{0, 20}, {70, 44}});
  back->setTag(1);
  back->setTitle("  返回", kControlStateNormal);
  back->titleLabel().setFont(Font::system(16));
  bar->addSubview(back);
  window->addSubview(bar);

  auto rows = std::make_shared<SettingsRows>();
  rows->nameField->setPlaceholder("请输入姓名");
  rows->nameField->setClearButtonMode(TextFieldViewMode::whileEditing);
  // Starts under the bar; 504 is 568 minus 64, so the table fills the rest of the window.
  auto table = TableView::make({{0, 64}, {320, 504}}, TableViewStyle::grouped);
  table->setDataSource(rows);
  table->setDelegate(rows);
  window->addSubview(table);
  // Laying out first builds the cells, which puts the name field in the window before text is
  // typed into it.
  table->layoutIfNeeded();

  // Typing into the field makes it edit and must bring up the keyboard, which the next assertion
  // checks.
  ASSERT_TRUE(jqtest::typeText(*rows->nameField, "王小明 Wang"));
  ASSERT_TRUE(jqtest::keyboardIsUp());
  const auto keys = Keyboard::shared()->keyboardWindow();
  ASSERT_NE(keys, nullptr);

  const auto path = test.home() / "settings.png";
  // The window and the keyboard's window are rendered into one image at scale 1, so points map
  // directly to pixels.
  ASSERT_TRUE(snapshot({window.get(), keys.get()}, path, 1));
  ASSERT_TRUE(jqtest::keepSnapshot({window.get(), keys.get()}, "settings_with_keyboard"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  const double keyboardTop = Keyboard::shared()->frame().minY();
  // The keyboard is 216 tall, so its top sits at 352.
  EXPECT_EQ(keyboardTop, 568 - 216);
  // Both rects are converted with a null target and then used directly as image pixel positions.
  const Rect nameRow = table->convertRect(table->rectForRow({0, 0}), nullptr);
  // The header of the second section; 3 points below its top is grouped background, not a cell.
  const Rect gap = table->convertRect(table->rectForHeader(1), nullptr);
  struct Spot {
    const char* what;
    Point at;
    Color expected;
  };
  // Each spot is compared per channel within 2/255. Coordinates are truncated to whole pixels
  // before sampling.
  const Spot spots[] = {
      {"bar", {300, 10}, kBar},
      {"name row past the field", {nameRow.maxX() - 5, nameRow.midY()}, Color::white()},
      {"grouped background over the second section", {5, gap.minY() + 3}, Color::fromRGB255(239, 239, 244)},
      {"keys", {160, keyboardTop + 100}, Color::fromRGB255(209, 212, 217)},
  };
  for (const Spot& s : spots) {
    const Color pixel = image->pixel(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
    EXPECT_NEAR(pixel.red, s.expected.red, 2.0 / 255) << s.what;
    EXPECT_NEAR(pixel.green, s.expected.green, 2.0 / 255) << s.what;
    EXPECT_NEAR(pixel.blue, s.expected.blue, 2.0 / 255) << s.what;
  }
}

}  // namespace
}  // namespace plat::ui
