/*
 * Checks the shared Keyboard: its frame and visibility as text fields gain and lose first
 * responder, and the will/did show and hide notifications it posts. It also checks the separate
 * window its keys live in and how an input accessory view changes its frame. The fixture's
 * constructor subscribes to the four keyboard notifications and records each one's name, end frame
 * and duration in posted_, so tests can compare the whole sequence at once. Fields are added to a
 * 320 by 568 window, which is made key only in the test that needs it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// One recorded notification; the defaulted equality lets EXPECT_EQ compare whole sequences.
struct Posted {
  std::string name;
  Rect frameEnd;
  double duration;
  friend bool operator==(const Posted&, const Posted&) = default;
};

// Lets gtest print a Posted in failure messages as its name, frame and duration.
std::ostream& operator<<(std::ostream& out, const Posted& posted) {
  const Rect& f = posted.frameEnd;
  return out << posted.name << " (" << f.minX() << ", " << f.minY() << ", " << f.width() << ", " << f.height()
             << ") " << posted.duration;
}

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,
                             Keyboard::kWillHideNotification, Keyboard::kDidHideNotification}) {
      // The observers are held in observers_ for the fixture's lifetime. Each callback reads the
      // end frame and duration back out of the notification through Keyboard's helpers.
      observers_.push_back(NotificationCenter::defaultCenter().addObserver(name, [this](const Notification& n) {
        posted_.push_back({n.name, Keyboard::frameEnd(n), Keyboard::animationDuration(n)});
      }));
    }
  }

  std::shared_ptr<TextField> addField() {
    auto field = std::make_shared<TextField>(Rect{{20, 100}, {280, 31}});
    window_->addSubview(field);
    return field;
  }

  jqtest::TestContext test_;
  std::shared_ptr<Window> window_ = Window::make({{0, 0}, {320, 568}});
  std::vector<Posted> posted_;
  std::vector<NotificationCenter::Observer> observers_;
};

TEST_F(KeyboardTest, FirstResponderMovesTheKeyboardWithItsNotifications) {
  struct Case {
    Size screen;
    double top;
  };
  // The up frame's top is the screen height less the 216-point keyboard: 568 - 216 = 352 on the
  // tall screen, and 264 on the short one.
  for (const Case& c : {Case{Screen::kTall, 352}, Case{Screen::kShort, 264}}) {
    Screen::main()->setSize(c.screen);
    posted_.clear();
    const auto field = addField();
    ASSERT_TRUE(field->becomeFirstResponder());
    const Rect up{{0, c.top}, {320, 216}};
    EXPECT_TRUE(Keyboard::shared()->isVisible());
    EXPECT_EQ(Keyboard::shared()->frame(), up);
    ASSERT_TRUE(field->resignFirstResponder());
    // When down, the keyboard keeps its size and sits just below the screen's bottom edge.
    const Rect down{{0, c.screen.height}, {320, 216}};
    const std::vector<Posted> expected = {
        {Keyboard::kWillShowNotification, up, 0.25},
        {Keyboard::kDidShowNotification, up, 0.25},
        {Keyboard::kWillHideNotification, down, 0.25},
        {Keyboard::kDidHideNotification, down, 0.25},
    };
    EXPECT_EQ(posted_, expected) << c.screen.height;
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(Keyboard::shared()->frame(), down);
    // Removed so that the next case's field is the only one in the window.
    field->removeFromSuperview();
  }
}

TEST_F(KeyboardTest, MovingBetweenInputsKeepsItUpAndFollowsTheKeys) {
  const auto name = addField();
  const auto phone = addField();
  phone->setKeyboardType(KeyboardType::phonePad);
  ASSERT_TRUE(name->becomeFirstResponder());
  EXPECT_EQ(Keyboard::shared()->type(), KeyboardType::defaultType);
  posted_.clear();

  // Moving between fields while the keyboard is up posts no notifications, but the keyboard type
  // follows the new field.
  ASSERT_TRUE(phone->becomeFirstResponder());
  EXPECT_FALSE(name->isEditing());
  EXPECT_TRUE(phone->isEditing());
  EXPECT_TRUE(jqtest::keyboardIsUp());
  EXPECT_EQ(Keyboard::shared()->type(), KeyboardType::phonePad);
  EXPECT_TRUE(posted_.empty());

  // A responder that takes no text (a cell showing a menu) takes the keyboard down.
  struct MenuCell : View {
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
  };
  const auto cell = std::make_shared<MenuCell>(Rect{{0, 0}, {320, 44}});
  window_->addSubview(cell);
  ASSERT_TRUE(cell->becomeFirstResponder());
  EXPECT_FALSE(phone->isEditing());
  EXPECT_FALSE(jqtest::keyboardIsUp());
  // Only a hide pair is posted, with will-hide first.
  ASSERT_EQ(posted_.size(), 2U);
  EXPECT_EQ(posted_[0].name, Keyboard::kWillHideNotification);
}

TEST_F(KeyboardTest, TheKeyboardWindowIsASecondWindowKeepingScreensKeys) {
  window_->makeKeyAndVisible();
  const auto field = addField();
  // No keyboard window exists before the first show.
  EXPECT_EQ(Keyboard::shared()->keyboardWindow(), nullptr);
  ASSERT_TRUE(field->becomeFirstResponder());
  const auto keys = Keyboard::shared()->keyboardWindow();
  ASSERT_NE(keys, nullptr);
  EXPECT_NE(keys, window_);
  EXPECT_TRUE(window_->isKeyWindow());
  EXPECT_FALSE(keys->isHidden());
  EXPECT_EQ(keys->frame(), Screen::main()->bounds());

  // A screen's "@" key, at the keyboard's bottom left corner.
  const auto at = View::make({{0, 515}, {106, 53}});
  keys->addSubview(at);
  EXPECT_EQ(at->window(), keys);
  EXPECT_EQ(at->frameInRoot(), (Rect{{0, 515}, {106, 53}}));

  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_EQ(Keyboard::shared()->keyboardWindow(), nullptr);
  EXPECT_TRUE(keys->isHidden());

  // Showing again brings back the same window, still holding the subviews it had.
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(Keyboard::shared()->keyboardWindow(), keys);
  EXPECT_EQ(at->superview(), keys);
}

TEST_F(KeyboardTest, AnAccessoryViewSitsAboveTheKeysWithinTheFrame) {
  const auto field = addField();
  const auto bar = View::make({{0, 0}, {100, 44}});
  field->setInputAccessoryView(bar);
  ASSERT_TRUE(field->becomeFirstResponder());
  // A 44-point bar above the 216-point keys puts the frame's top at 568 - 216 - 44 = 308, with a
  // height of 260. The will-show notification carries the same frame.
  const Rect frame{{0, 568 - 216 - 44}, {320, 260}};
  EXPECT_EQ(Keyboard::shared()->frame(), frame);
  EXPECT_EQ(posted_.front().frameEnd, frame);
  EXPECT_EQ(bar->window(), Keyboard::shared()->keyboardWindow());
  // The bar was made 100 wide but is stretched to the keyboard's 320-point width at the frame's
  // top.
  EXPECT_EQ(bar->frameInRoot(), (Rect{{0, 308}, {320, 44}}));
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(KeyboardTest, PostsTheWillNotificationsForOtherKeyboardsWithoutMoving) {
  // A 252-point keyboard shown by someone else puts its top at 568 - 252 = 316. The hide
  // notification uses the default 216 height below the screen, and neither call brings the
  // keyboard up.
  Keyboard::shared()->postWillShow(252, 0.3);
  Keyboard::shared()->postWillHide(0.2);
  const std::vector<Posted> expected = {
      {Keyboard::kWillShowNotification, {{0, 316}, {320, 252}}, 0.3},
      {Keyboard::kWillHideNotification, {{0, 568}, {320, 216}}, 0.2},
  };
  EXPECT_EQ(posted_, expected);
  EXPECT_FALSE(jqtest::keyboardIsUp());
}

TEST_F(KeyboardTest, EndEditingResignsOnlyAResponderUnderTheView) {
  const auto form = View::make({{0, 0}, {320, 200}});
  const auto other = View::make({{0, 200}, {320, 200}});
  window_->addSubview(form);
  window_->addSubview(other);
  const auto field = std::make_shared<TextField>(Rect{{0, 0}, {200, 30}});
  form->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // endEditing on a view with no responder under it still returns true and leaves the field
  // editing.
  EXPECT_TRUE(other->endEditing(false));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(form->endEditing(false));
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(jqtest::keyboardIsUp());
}

}  // namespace
}  // namespace plat::ui
