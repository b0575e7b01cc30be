/*
 * Tests TextField in a window against a Recorder delegate that logs each call and answers from its
 * flags. Targets for editing events and NotificationCenter observers for text changes and keyboard
 * show write to the same log, so one vector fixes the order of everything the field reports.
 * TextSeam helpers type, set text from code, tap the clear button, press return and end editing.
 * The tests cover typing and refusals, UTF-16 ranges, clear button and side view modes, begin and
 * end editing, return, leaving the window, an expired delegate and a snapshot over the keyboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/KeptSnapshot.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Keyboard.h"
#include "ui/Snapshot.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// Everything the field tells anyone, in one ordered log.
struct Recorder : TextFieldDelegate {
  std::vector<std::string> log;
  bool beginAllowed = true;
  bool endAllowed = true;
  bool clearAllowed = true;
  bool returnAnswer = true;
  // A replacement is refused when it occurs anywhere in this string, so a single character listed
  // here is enough to refuse it.
  std::string refused;  // characters whose typing is refused

  bool shouldBeginEditing(TextField&) override {
    log.push_back("should begin");
    return beginAllowed;
  }
  void didBeginEditing(TextField&) override { log.push_back("did begin"); }
  bool shouldEndEditing(TextField&) override {
    log.push_back("should end");
    return endAllowed;
  }
  void didEndEditing(TextField&) override { log.push_back("did end"); }
  bool shouldReturn(TextField&) override {
    log.push_back("should return");
    return returnAnswer;
  }
  bool shouldClear(TextField& field) override {
    log.push_back("should clear '" + field.text() + "'");
    return clearAllowed;
  }
  bool shouldChangeCharacters(TextField& field, TextRange range, const std::string& replacement) override {
    log.push_back("should change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                  replacement + "' of '" + field.text() + "'");
    // Empty replacements are deletions and are always allowed.
    return replacement.empty() || refused.find(replacement) == std::string::npos;
  }
};

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    window_->addSubview(field_);
    field_->setDelegate(recorder_);
    (void)field_->addTarget([this](Control&) { recorder_->log.push_back("editing changed '" + field_->text() + "'"); },
                            kControlEventEditingChanged);
    (void)field_->addTarget([this](Control&) { recorder_->log.push_back("editing did begin"); },
                            kControlEventEditingDidBegin);
    (void)field_->addTarget([this](Control&) { recorder_->log.push_back("editing did end"); },
                            kControlEventEditingDidEnd);
  }

  jqtest::TestContext test_;
  std::shared_ptr<Window> window_ = Window::make({{0, 0}, {320, 568}});
  std::shared_ptr<TextField> field_ = std::make_shared<TextField>(Rect{{20, 100}, {280, 31}});
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  // The observer is tied to this field as sender, so only its text changes are logged. The
  // keyboard observer has no sender and logs any keyboard show.
  NotificationCenter::Observer changes_ = NotificationCenter::defaultCenter().addObserver(
      TextField::kTextDidChangeNotification,
      [this](const Notification&) { recorder_->log.push_back("notification '" + field_->text() + "'"); }, field_.get());
  NotificationCenter::Observer keyboard_ = NotificationCenter::defaultCenter().addObserver(
      Keyboard::kWillShowNotification, [this](const Notification&) { recorder_->log.push_back("keyboard will show"); });
};

TEST_F(TextFieldTest, TypingAsksThenChangesThenSendsEditingChangedThenNotifies) {
  EXPECT_TRUE(jqtest::typeText(*field_, "ab"));
  // Beginning logs should begin, did begin, the control event, then the keyboard. Each character
  // then logs the question, the editing-changed event with the new text, and finally the
  // notification.
  const std::vector<std::string> expected = {
      "should begin",
      "did begin",
      "editing did begin",
      "keyboard will show",
      "should change 0+0 'a' of ''",
      "editing changed 'a'",
      "notification 'a'",
      "should change 1+0 'b' of 'a'",
      "editing changed 'ab'",
      "notification 'ab'",
  };
  EXPECT_EQ(recorder_->log, expected);
  EXPECT_TRUE(field_->isEditing());
  EXPECT_TRUE(field_->isFirstResponder());
  EXPECT_EQ(window_->firstResponder(), field_);
}

TEST_F(TextFieldTest, ARefusedCharacterChangesNothing) {
  recorder_->refused = "1";
  EXPECT_FALSE(jqtest::typeText(*field_, "a1b"));
  EXPECT_EQ(field_->text(), "ab");
  // The first four entries are the begin sequence and the keyboard, which are not under test here.
  const std::vector<std::string> typing(recorder_->log.begin() + 4, recorder_->log.end());
  // typeText returns false because "1" was refused. The refusal logs only the question: no change
  // event and no notification, and "b" then goes in at offset 1.
  const std::vector<std::string> expected = {
      "should change 0+0 'a' of ''", "editing changed 'a'",  "notification 'a'",
      "should change 1+0 '1' of 'a'", "should change 1+0 'b' of 'a'", "editing changed 'ab'",
      "notification 'ab'",
  };
  EXPECT_EQ(typing, expected);
}

TEST_F(TextFieldTest, RangesCountUtf16UnitsAcrossCjkAndEmoji) {
  EXPECT_TRUE(jqtest::typeText(*field_, "中😀x"));
  const std::vector<std::string> asked = {recorder_->log[4], recorder_->log[7], recorder_->log[10]};
  // Ranges count UTF-16 units: "中" is one, the emoji is a surrogate pair of two, so "x" goes in at
  // 1 + 2 = 3.
  const std::vector<std::string> expected = {"should change 0+0 '中' of ''", "should change 1+0 '😀' of '中'",
                                             "should change 3+0 'x' of '中😀'"};
  EXPECT_EQ(asked, expected);

  struct Case {
    TextRange range;
    std::string replacement;
    bool changes;
    std::string text;
  };
  // The whole text is 4 units long. A range that splits the emoji's pair, or runs past offset 4,
  // is rejected and the text is left alone.
  const Case cases[] = {
      {{1, 2}, "", true, "中x"},           // the emoji's two units
      {{0, 1}, "文", true, "文😀x"},
      {{4, 0}, "!", true, "中😀x!"},        // at the very end
      {{2, 1}, "", false, "中😀x"},         // half the emoji
      {{1, 1}, "a", false, "中😀x"},
      {{3, 2}, "", false, "中😀x"},         // past the end
      {{5, 0}, "a", false, "中😀x"},
  };
  for (const Case& c : cases) {
    jqtest::setTextProgrammatically(*field_, "中😀x");
    EXPECT_EQ(field_->replaceCharacters(c.range, c.replacement), c.changes) << c.range.location << "+" << c.range.length;
    EXPECT_EQ(field_->text(), c.text) << c.range.location << "+" << c.range.length;
  }
}

TEST_F(TextFieldTest, SettingTextFromCodeSendsNothing) {
  jqtest::setTextProgrammatically(*field_, "from code");
  EXPECT_EQ(field_->text(), "from code");
  // A change from code reaches no delegate, target or observer.
  EXPECT_TRUE(recorder_->log.empty());
}

TEST_F(TextFieldTest, ClearButtonAndSideViewsShowByModeEditingAndText) {
  using Mode = TextFieldViewMode;
  struct Case {
    Mode mode;
    bool editing;
    std::string text;
    bool clearShown;
    bool sideShown;
  };
  const Case cases[] = {
      {Mode::never, false, "x", false, false},         {Mode::never, true, "x", false, false},
      {Mode::whileEditing, false, "x", false, false},  {Mode::whileEditing, true, "x", true, true},
      {Mode::unlessEditing, false, "x", true, true},   {Mode::unlessEditing, true, "x", false, false},
      {Mode::always, false, "x", true, true},          {Mode::always, true, "x", true, true},
      {Mode::always, true, "", false, true},  // the clear button needs text to clear
  };
  for (const Case& c : cases) {
    auto field = std::make_shared<TextField>(Rect{{0, 0}, {200, 30}});
    window_->addSubview(field);
    const auto right = View::make({{0, 0}, {20, 20}});
    const auto left = View::make({{0, 0}, {10, 10}});
    field->setRightView(right);
    field->setLeftView(left);
    field->setClearButtonMode(c.mode);
    field->setRightViewMode(c.mode);
    field->setLeftViewMode(c.mode);
    field->setText(c.text);
    if (c.editing) ASSERT_TRUE(field->becomeFirstResponder());
    const auto what = ::testing::Message() << static_cast<int>(c.mode) << (c.editing ? " editing '" : " '") << c.text << "'";
    EXPECT_EQ(field->isEditing(), c.editing) << what;
    EXPECT_EQ(field->isClearButtonVisible(), c.clearShown) << what;
    EXPECT_EQ(field->isRightViewVisible(), c.sideShown) << what;
    EXPECT_EQ(field->isLeftViewVisible(), c.sideShown) << what;
    EXPECT_EQ(right->isHidden(), !c.sideShown) << what;
    EXPECT_EQ(left->isHidden(), !c.sideShown) << what;
    // The right view is flush right and centred: 200 - 20 = 180, (30 - 20) / 2 = 5. The left view
    // sits at x 0, (30 - 10) / 2 = 10. The frames are the same whether shown or hidden.
    EXPECT_EQ(right->frame(), (Rect{{180, 5}, {20, 20}})) << what;
    EXPECT_EQ(left->frame(), (Rect{{0, 10}, {10, 10}})) << what;
    // Each case's field leaves the window so it cannot be editing during the next case.
    field->removeFromSuperview();
  }
  // Without a right view there is nothing to show, whatever the mode.
  field_->setRightViewMode(TextFieldViewMode::always);
  // field_ never got a right view.
  EXPECT_FALSE(field_->isRightViewVisible());
}

TEST_F(TextFieldTest, TheClearButtonAsksThenEmptiesThenReports) {
  field_->setClearButtonMode(TextFieldViewMode::whileEditing);
  field_->setText("abc");
  // The mode is whileEditing, so before editing there is no button to tap.
  EXPECT_FALSE(jqtest::tapClearButton(*field_)) << "hidden until editing";
  ASSERT_TRUE(field_->becomeFirstResponder());
  recorder_->log.clear();

  recorder_->clearAllowed = false;
  EXPECT_FALSE(jqtest::tapClearButton(*field_));
  EXPECT_EQ(field_->text(), "abc");
  recorder_->clearAllowed = true;
  EXPECT_TRUE(jqtest::tapClearButton(*field_));
  EXPECT_EQ(field_->text(), "");
  // A refused clear logs only the question. An allowed one asks, empties, sends editing changed
  // with '' and then the notification.
  const std::vector<std::string> expected = {"should clear 'abc'", "should clear 'abc'", "editing changed ''",
                                             "notification ''"};
  EXPECT_EQ(recorder_->log, expected);
  // With the text empty the button hides, even though editing goes on.
  EXPECT_FALSE(field_->isClearButtonVisible());
}

TEST_F(TextFieldTest, BeginAndEndEditingFollowTheDelegate) {
  recorder_->beginAllowed = false;
  EXPECT_FALSE(field_->becomeFirstResponder());
  // A refused begin also makes typing fail, so no character goes in.
  EXPECT_FALSE(jqtest::typeText(*field_, "a"));
  EXPECT_EQ(field_->text(), "");
  EXPECT_FALSE(field_->isEditing());
  EXPECT_FALSE(jqtest::keyboardIsUp());

  recorder_->beginAllowed = true;
  ASSERT_TRUE(field_->becomeFirstResponder());
  recorder_->endAllowed = false;
  // A refused end keeps the field editing and the keyboard up.
  EXPECT_FALSE(field_->resignFirstResponder());
  EXPECT_TRUE(field_->isEditing());
  EXPECT_TRUE(jqtest::keyboardIsUp());
  recorder_->log.clear();

  // Ending editing for the window overrides the refusal without asking.
  jqtest::endEditing(*window_);
  // Neither should begin nor should end appears: the window's end of editing is forced and only
  // the did-end calls are made.
  const std::vector<std::string> expected = {"did end", "editing did end"};
  EXPECT_EQ(recorder_->log, expected);
  EXPECT_FALSE(field_->isEditing());
  EXPECT_EQ(window_->firstResponder(), nullptr);
  EXPECT_FALSE(jqtest::keyboardIsUp());
}

TEST_F(TextFieldTest, OnlyAnEnabledFieldInAWindowTakesEditing) {
  field_->setEnabled(false);
  EXPECT_FALSE(field_->becomeFirstResponder());
  field_->setEnabled(true);
  auto loose = std::make_shared<TextField>(Rect{{0, 0}, {100, 30}});
  // loose is in no window, so it cannot become first responder even though it is enabled.
  EXPECT_FALSE(loose->becomeFirstResponder());
  EXPECT_FALSE(loose->isFirstResponder());
  EXPECT_TRUE(field_->becomeFirstResponder());
}

TEST_F(TextFieldTest, ReturnGivesTheDelegatesAnswer) {
  EXPECT_TRUE(jqtest::pressReturn(*field_));
  recorder_->returnAnswer = false;
  EXPECT_FALSE(jqtest::pressReturn(*field_));
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"should return", "should return"}));
  field_->setDelegate({});
  // With no delegate there is nobody to refuse, and return answers true.
  EXPECT_TRUE(jqtest::pressReturn(*field_));
}

TEST_F(TextFieldTest, AFieldLeavingTheWindowStopsEditingAndTakesTheKeyboardDown) {
  ASSERT_TRUE(field_->becomeFirstResponder());
  ASSERT_TRUE(jqtest::keyboardIsUp());
  field_->removeFromSuperview();
  EXPECT_FALSE(field_->isEditing());
  EXPECT_EQ(window_->firstResponder(), nullptr);
  EXPECT_FALSE(jqtest::keyboardIsUp());
}

TEST_F(TextFieldTest, ADelegateThatWentAwayIsSkipped) {
  // The shared_ptr is a temporary, so the weak_ptr is already expired when the field first needs
  // it.
  field_->setDelegate(std::weak_ptr<TextFieldDelegate>(std::make_shared<Recorder>()));
  EXPECT_TRUE(jqtest::typeText(*field_, "ok"));
  EXPECT_EQ(field_->text(), "ok");
}

TEST_F(TextFieldTest, SnapshotShowsTheFieldBeingEditedOverTheKeyboard) {
  window_->setBackgroundColor(Color::fromRGB255(235, 235, 241));
  field_->setBorderStyle(TextBorderStyle::roundedRect);
  field_->setPlaceholder("请输入姓名");
  field_->setClearButtonMode(TextFieldViewMode::whileEditing);
  ASSERT_TRUE(jqtest::typeText(*field_, "早上好 Hello"));
  // The keyboard has its own window, which shows only while a field is editing.
  const auto keys = Keyboard::shared()->keyboardWindow();
  ASSERT_NE(keys, nullptr);
  const auto at = Button::make({{0, 515}, {106, 53}});
  at->setTitle("@", kControlStateNormal);
  at->setTitleColor(Color::black(), kControlStateNormal);
  at->setBackgroundColor(Color::white());
  keys->addSubview(at);

  const auto path = test_.home() / "editing.png";
  // Both windows are drawn into one 320 by 568 image, the keyboard window over the app window.
  ASSERT_TRUE(snapshot({window_.get(), keys.get()}, path, 1));
  ASSERT_TRUE(jqtest::keepSnapshot({window_.get(), keys.get()}, "field_over_keyboard"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), 320);
  ASSERT_EQ(image->height(), 568);
  struct PixelCase {
    int x;
    int y;
    Color expected;
    const char* what;
  };
  const PixelCase cases[] = {
      {160, 60, Color::fromRGB255(235, 235, 241), "the window above the field"},
      {240, 110, Color::white(), "inside the field, past its text"},
      {160, 400, Color::fromRGB255(209, 212, 217), "the keys"},
      {10, 525, Color::white(), "the screen's @ key on the keys"},
      {160, 340, Color::fromRGB255(235, 235, 241), "the window just above the keyboard"},
  };
  for (const PixelCase& c : cases) {
    const Color pixel = image->pixel(c.x, c.y);
    EXPECT_NEAR(pixel.red, c.expected.red, 1.5 / 255) << c.what;
    EXPECT_NEAR(pixel.green, c.expected.green, 1.5 / 255) << c.what;
    EXPECT_NEAR(pixel.blue, c.expected.blue, 1.5 / 255) << c.what;
  }
}

}  // namespace
}  // namespace plat::ui
