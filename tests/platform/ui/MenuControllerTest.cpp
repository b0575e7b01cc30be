/*
 * Checks the shared MenuController: which items show for the current first responder, and how a
 * chosen item goes up the responder chain to the first view that can perform it. It also checks
 * the hide notification that follows. The fixture nests a Bubble inside a Cell inside a window,
 * sets three items and a target rect on the bubble, and logs every performed action and hide
 * notification into one vector so tests can check their order. A last test checks that each app
 * context has its own general pasteboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/MenuController.h"
#include "ui/Pasteboard.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// A chat bubble offering to copy its text, as the message cells do.
struct Bubble : View {
  Bubble(Rect frame, std::vector<std::string>& log) : View(frame), log_(log) {}
  bool canBecomeFirstResponder() const override { return true; }
  bool canPerformAction(std::string_view action) const override { return action == "copyText"; }
  // Copies a fixed string to the general pasteboard so that a test can see the copy happened.
  void performAction(std::string_view action) override {
    log_.push_back("performed " + std::string(action));
    Pasteboard::general()->setString("早上好");
  }
  std::vector<std::string>& log_;
};

// The cell holding the bubble forwards what the bubble does not do.
struct Cell : View {
  Cell(Rect frame, std::vector<std::string>& log) : View(frame), log_(log) {}
  // Cannot become first responder, so it handles only actions passed up from the bubble.
  bool canPerformAction(std::string_view action) const override { return action == "forward"; }
  void performAction(std::string_view action) override { log_.push_back("cell performed " + std::string(action)); }
  std::vector<std::string>& log_;
};

class MenuControllerTest : public ::testing::Test {
 protected:
  MenuControllerTest() {
    window_->addSubview(cell_);
    cell_->addSubview(bubble_);
    // Each item pairs a title with an action name; no view in the chain performs deleteMessage.
    menu_->setMenuItems({{"复制", "copyText"}, {"转发", "forward"}, {"删除", "deleteMessage"}});
    menu_->setTargetRect({{10, 0}, {100, 30}}, bubble_);
  }

  jqtest::TestContext test_;
  // Declared before the views that hold references to it, so it is built before them and destroyed
  // after them.
  std::vector<std::string> log_;
  std::shared_ptr<Window> window_ = Window::make({{0, 0}, {320, 568}});
  std::shared_ptr<Cell> cell_ = std::make_shared<Cell>(Rect{{0, 100}, {320, 60}}, log_);
  std::shared_ptr<Bubble> bubble_ = std::make_shared<Bubble>(Rect{{50, 10}, {200, 40}}, log_);
  std::shared_ptr<MenuController> menu_ = MenuController::shared();
  // Logs hides in the same vector as the actions, so a test can see that the action ran before the
  // menu hid.
  NotificationCenter::Observer hidden_ = NotificationCenter::defaultCenter().addObserver(
      MenuController::kDidHideMenuNotification, [this](const Notification&) { log_.push_back("menu did hide"); });
};

TEST_F(MenuControllerTest, PerformsTheItemThenHidesAndNotifies) {
  ASSERT_TRUE(bubble_->becomeFirstResponder());
  menu_->setMenuVisible(true);
  ASSERT_TRUE(menu_->isMenuVisible());
  EXPECT_EQ(menu_->targetRect(), (Rect{{10, 0}, {100, 30}}));
  // The pasteboard starts empty in each test context.
  EXPECT_FALSE(Pasteboard::general()->string());

  EXPECT_TRUE(jqtest::performMenuItem("复制"));
  EXPECT_EQ(log_, (std::vector<std::string>{"performed copyText", "menu did hide"}));
  EXPECT_FALSE(menu_->isMenuVisible());
  EXPECT_EQ(Pasteboard::general()->string(), "早上好");
  // Hidden, the menu takes no taps.
  EXPECT_FALSE(jqtest::performMenuItem("复制"));
}

TEST_F(MenuControllerTest, ItemsGoUpTheResponderChainAndShowOnlyWhenPerformable) {
  // No first responder: nothing can perform the items, so the menu stays hidden.
  menu_->setMenuVisible(true);
  // With no first responder nothing can perform any item, so asking to show the menu leaves it
  // hidden.
  EXPECT_FALSE(menu_->isMenuVisible());
  EXPECT_TRUE(menu_->visibleItems().empty());

  ASSERT_TRUE(bubble_->becomeFirstResponder());
  std::vector<std::string> titles;
  for (const MenuItem& item : menu_->visibleItems()) titles.push_back(item.title);
  // Copy comes from the bubble and forward from its cell; delete has no performer and is left out.
  EXPECT_EQ(titles, (std::vector<std::string>{"复制", "转发"}));
  menu_->setMenuVisible(true);
  EXPECT_FALSE(jqtest::performMenuItem("删除"));
  // Neither an item with no performer nor a title that is not in the menu does anything, so
  // nothing is logged.
  EXPECT_FALSE(jqtest::performMenuItem("粘贴"));
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(jqtest::performMenuItem("转发"));
  EXPECT_EQ(log_, (std::vector<std::string>{"cell performed forward", "menu did hide"}));
}

TEST_F(MenuControllerTest, HidingAHiddenMenuPostsNothing) {
  // The menu is already hidden, so no notification is posted.
  menu_->setMenuVisible(false);
  EXPECT_TRUE(log_.empty());
  ASSERT_TRUE(bubble_->becomeFirstResponder());
  menu_->setMenuVisible(true);
  menu_->setMenuVisible(false);
  EXPECT_EQ(log_, (std::vector<std::string>{"menu did hide"}));
}

TEST(PasteboardTest, EachClientHasItsOwn) {
  jqtest::TestContext test;
  Pasteboard::general()->setString("复制的文字");
  // A second context from the same test; the Scope makes it current only inside the braces.
  auto& other = test.makeContext("other");
  {
    const AppContext::Scope scope(other);
    EXPECT_FALSE(Pasteboard::general()->string());
  }
  EXPECT_EQ(Pasteboard::general()->string(), "复制的文字");
}

}  // namespace
}  // namespace plat::ui
