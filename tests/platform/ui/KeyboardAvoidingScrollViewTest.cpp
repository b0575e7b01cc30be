/*
 * Checks that a KeyboardAvoidingScrollView reacts to the shared keyboard showing and hiding as a
 * text field inside it gains and loses first responder. Each test builds a fresh window,
 * container, scroll view and field through place(), then drives the keyboard by making the field
 * first responder. It then reads back the scroll view's insets, its content offset and the
 * animations it started. The test clock is moved on a second after each change so the running
 * inset or scroll animation ends before the next step. Expected values are worked from
 * kKeyboardTop, the keyboard's top edge on the 568-point screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "testing/UiSeam.h"
#include "ui/Button.h"
#include "ui/KeyboardAvoidingScrollView.h"
#include "ui/Keyboard.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// The keyboard's top on the tall screen.
constexpr double kKeyboardTop = 568 - Keyboard::kHeight;

class KeyboardAvoidingScrollViewTest : public ::testing::Test {
 protected:
  // A scroll view at `frame` in a container at `containerTop` in a window at `windowTop`, with a
  // field at `fieldTop` in its content.
  std::shared_ptr<KeyboardAvoidingScrollView> place(Rect frame, double fieldTop = 20, double containerTop = 0,
                                                    double windowTop = 0) {
    window_ = Window::make({{0, windowTop}, {320, 568 - windowTop}});
    window_->makeKeyAndVisible();
    auto container = View::make({{0, containerTop}, {320, 568}});
    window_->addSubview(container);
    auto scroll = KeyboardAvoidingScrollView::make(frame);
    scroll->setContentSize(frame.size);
    container->addSubview(scroll);
    field_ = std::make_shared<TextField>(Rect{{20, fieldTop}, {280, 31}});
    scroll->addSubview(field_);
    return scroll;
  }

  // The field's frame on the screen.
  Rect fieldOnScreen() const {
    // frameInRoot is measured in the window, so the window's own top is added to reach screen
    // coordinates; this matters only when windowTop is not zero.
    const Rect inWindow = field_->frameInRoot();
    return {{inWindow.minX(), inWindow.minY() + window_->frame().minY()}, inWindow.size};
  }

  static double insetDuration(const ScrollView& scroll, AnimatedProperty property) {
    // Returns -1 when no animation of that property is running, so a case can expect that nothing
    // moved.
    const auto running = scroll.runningAnimation(property);
    return running ? running->duration() : -1;
  }

  jqtest::TestContext test_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<TextField> field_;
};

TEST_F(KeyboardAvoidingScrollViewTest, BottomInsetsFollowThePartTheKeyboardCovers) {
  struct Case {
    std::string name;
    Rect frame;
    double containerTop;
    double windowTop;
    double covered;
  };
  // covered is how much of the view's bottom lies under the keyboard on the screen. The partly
  // covered view ends at 64 + 400 = 464, and the view in the lowered container ends at 100 + 50 +
  // 300 = 450. The view in a window lowered by 20 ends at 20 + 548 = 568, the screen's bottom, so
  // the whole keyboard height covers it.
  const std::vector<Case> cases = {
      {"full screen", {{0, 0}, {320, 568}}, 0, 0, Keyboard::kHeight},
      {"above the keyboard", {{0, 0}, {320, 300}}, 0, 0, 0},
      {"partly covered", {{0, 64}, {320, 400}}, 0, 0, 464 - kKeyboardTop},
      {"inside a lowered container", {{0, 50}, {320, 300}}, 100, 0, 450 - kKeyboardTop},
      {"in a lowered window", {{0, 0}, {320, 548}}, 0, 20, Keyboard::kHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scroll = place(c.frame, 20, c.containerTop, c.windowTop);
    // Under a bar: the top inset and the sides stay as they are.
    const EdgeInsets resting{64, 0, 0, 0};
    scroll->setContentInset(resting);
    scroll->setScrollIndicatorInsets(resting);

    ASSERT_TRUE(field_->becomeFirstResponder());
    const EdgeInsets up{64, 0, c.covered, 0};
    EXPECT_EQ(scroll->contentInset(), up);
    EXPECT_EQ(scroll->scrollIndicatorInsets(), up);
    EXPECT_EQ(insetDuration(*scroll, AnimatedProperty::ContentInset), Keyboard::kAnimationDuration);
    EXPECT_EQ(insetDuration(*scroll, AnimatedProperty::ScrollIndicatorInsets), Keyboard::kAnimationDuration);
    // Lets the inset animations finish before the keyboard goes down.
    test_.clock().advance(1);

    ASSERT_TRUE(field_->resignFirstResponder());
    EXPECT_EQ(scroll->contentInset(), resting);
    EXPECT_EQ(scroll->scrollIndicatorInsets(), resting);
    EXPECT_EQ(insetDuration(*scroll, AnimatedProperty::ContentInset), Keyboard::kAnimationDuration);
    EXPECT_EQ(insetDuration(*scroll, AnimatedProperty::ScrollIndicatorInsets), Keyboard::kAnimationDuration);
    test_.clock().advance(1);
  }
}

TEST_F(KeyboardAvoidingScrollViewTest, AKeyboardGrowingWhileUpStillRestoresTheInsetsFromBefore) {
  const auto scroll = place({{0, 0}, {320, 568}});
  scroll->setContentInset({0, 0, 30, 0});
  ASSERT_TRUE(field_->becomeFirstResponder());
  // A candidate bar makes the keyboard taller while it is up.
  Keyboard::shared()->postWillShow(Keyboard::kHeight + 36, Keyboard::kAnimationDuration);
  EXPECT_EQ(scroll->contentInset().bottom, Keyboard::kHeight + 36);
  ASSERT_TRUE(field_->resignFirstResponder());
  // Restoring uses the insets held before the first show, so the second will-show must not replace
  // them.
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{0, 0, 30, 0}));
}

TEST_F(KeyboardAvoidingScrollViewTest, TheInputBeingEditedIsScrolledAboveTheKeyboard) {
  constexpr double kMargin = KeyboardAvoidingScrollView::kResponderMargin;
  struct Case {
    std::string name;
    double contentHeight;
    double fieldTop;
    // Where the field's bottom ends on the screen, how long the scroll there runs, and where
    // the content rests once the keyboard is down.
    double shownBottom;
    double scrollDuration;
    double offsetAfter;
  };
  // In tall content the field at 700 ends at 731 and is scrolled until its bottom sits the margin
  // above the keyboard. Once the keyboard goes, the offset returns to the largest one that
  // 900-point content allows in a 568-point view, which is 332. In short content the field ends at
  // 561 and can rise only by the bottom inset, the keyboard height, and the offset goes back to 0.
  // A field already above the keyboard starts no bounds animation.
  const std::vector<Case> cases = {
      {"low in tall content", 900, 700, kKeyboardTop - kMargin, Keyboard::kAnimationDuration, 900 - 568},
      // Content no taller than the view rises only as far as the new inset lets it.
      {"low in short content", 568, 530, 561 - Keyboard::kHeight, Keyboard::kAnimationDuration, 0},
      {"already in sight", 568, 100, 131, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scroll = place({{0, 0}, {320, 568}}, c.fieldTop);
    scroll->setContentSize({320, c.contentHeight});

    ASSERT_TRUE(field_->becomeFirstResponder());
    EXPECT_EQ(fieldOnScreen().maxY(), c.shownBottom);
    EXPECT_EQ(insetDuration(*scroll, AnimatedProperty::Bounds), c.scrollDuration);
    test_.clock().advance(1);

    // Not left scrolled over the space the keyboard took.
    ASSERT_TRUE(field_->resignFirstResponder());
    EXPECT_EQ(scroll->contentOffset().y, c.offsetAfter);
    test_.clock().advance(1);
  }
}

TEST_F(KeyboardAvoidingScrollViewTest, ATapOnTheContentEndsEditingAndClosesPopUpsOnce) {
  const auto scroll = place({{0, 0}, {320, 568}});
  const auto notes = std::make_shared<TextView>(Rect{{20, 100}, {280, 80}});
  scroll->addSubview(notes);
  const auto button = Button::make({{20, 200}, {280, 40}});
  scroll->addSubview(button);
  int posted = 0;
  // Observes only notifications posted by this scroll view and counts them, so each case can check
  // that the pop-up notice is sent exactly once or not at all.
  const auto observer = NotificationCenter::defaultCenter().addObserver(
      KeyboardAvoidingScrollView::kHidePopViewNotification, [&](const Notification&) { ++posted; }, scroll.get());

  struct Case {
    std::string name;
    Point at;
    bool endsEditing;
  };
  // Taps on the field, the text view and the button land on views that handle them and leave
  // editing alone; only a tap on bare content ends editing.
  const std::vector<Case> cases = {
      {"on the field", {40, 30}, false},
      {"on a text view", {40, 120}, false},
      {"on a button", {40, 220}, false},
      {"on the content", {160, 400}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, since the field becomes first responder again in each one.
    posted = 0;
    ASSERT_TRUE(field_->becomeFirstResponder());
    ASSERT_TRUE(jqtest::tapAt(*window_, c.at));
    EXPECT_EQ(field_->isFirstResponder(), !c.endsEditing);
    EXPECT_EQ(jqtest::keyboardIsUp(), !c.endsEditing);
    EXPECT_EQ(posted, c.endsEditing ? 1 : 0);
  }
}

TEST_F(KeyboardAvoidingScrollViewTest, AViewOutOfAnyWindowIgnoresTheKeyboard) {
  (void)place({{0, 0}, {320, 568}});
  // Never added to any window, so it must keep zero insets while the keyboard shows and hides.
  const auto away = KeyboardAvoidingScrollView::make({{0, 0}, {320, 568}});
  ASSERT_TRUE(field_->becomeFirstResponder());
  EXPECT_EQ(away->contentInset(), EdgeInsets{});
  ASSERT_TRUE(field_->resignFirstResponder());
  EXPECT_EQ(away->contentInset(), EdgeInsets{});
}

}  // namespace
}  // namespace plat::ui
