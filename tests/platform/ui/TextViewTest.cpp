/*
 * Tests the TextView editing flow and the height growth of GrowingTextView. The fixture puts the
 * view in a window and sets a Recorder delegate. It also observes the view's text-change
 * notification, and both write to the same log, so each test can assert the exact order of
 * delegate questions, delegate reports and notifications. GrowingTextViewTest adds a
 * FixedTextMetrics scope on top, so frame heights follow simple line arithmetic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/FixedTextMetrics.h"
#include "ui/GrowingTextView.h"
#include "ui/GrowingTextViewDelegate.h"
#include "ui/TextMetricsScope.h"
#include "ui/TextView.h"
#include "ui/TextViewDelegate.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// Records every delegate call in order and can refuse beginning an edit or particular insertions.
struct Recorder : TextViewDelegate {
  std::vector<std::string> log;
  bool beginAllowed = true;
  std::string refused;

  bool shouldBeginEditing(TextView&) override {
    log.push_back("should begin");
    return beginAllowed;
  }
  void didBeginEditing(TextView&) override { log.push_back("did begin"); }
  void didEndEditing(TextView&) override { log.push_back("did end"); }
  bool shouldChangeText(TextView& view, TextRange range, const std::string& replacement) override {
    log.push_back("should change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                  replacement + "' of '" + view.text() + "'");
    // Deletions, that is empty replacements, are always allowed; any other replacement is refused
    // when it occurs within refused, and an empty refused allows everything.
    return replacement.empty() || refused.find(replacement) == std::string::npos;
  }
  void didChange(TextView& view) override { log.push_back("did change '" + view.text() + "'"); }
};

class TextViewTest : public ::testing::Test {
 protected:
  // The view is added to the window before its delegate is set; the keyboard and endEditing checks
  // later act through window_.
  TextViewTest() {
    window_->addSubview(view_);
    view_->setDelegate(recorder_);
  }

  // Declared first, so it is constructed before and destroyed after every view and observer below.
  jqtest::TestContext test_;
  std::shared_ptr<Window> window_ = Window::make({{0, 0}, {320, 568}});
  std::shared_ptr<TextView> view_ = std::make_shared<TextView>(Rect{{10, 10}, {300, 100}});
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  // Only notifications whose sender is view_ reach this observer, and its entries land in the
  // delegate's log so their order against delegate calls can be checked.
  NotificationCenter::Observer changes_ = NotificationCenter::defaultCenter().addObserver(
      TextView::kTextDidChangeNotification,
      [this](const Notification&) { recorder_->log.push_back("notification '" + view_->text() + "'"); }, view_.get());
};

TEST_F(TextViewTest, TypingAsksThenChangesThenTellsThenNotifies) {
  recorder_->refused = "!";
  // The text reaches the view one character at a time. The refused "!" only gets a should-change
  // entry, and the call returns false. Locations count "好" as 1 and "😀" as 2, so the cursor ends
  // at 3.
  EXPECT_FALSE(jqtest::typeText(*view_, "好!😀"));
  const std::vector<std::string> expected = {
      "should begin",
      "did begin",
      "should change 0+0 '好' of ''",
      "did change '好'",
      "notification '好'",
      "should change 1+0 '!' of '好'",
      "should change 1+0 '😀' of '好'",
      "did change '好😀'",
      "notification '好😀'",
  };
  EXPECT_EQ(recorder_->log, expected);
  EXPECT_EQ(view_->selectedRange(), (TextRange{3, 0}));
  EXPECT_TRUE(view_->isEditing());
  EXPECT_TRUE(jqtest::keyboardIsUp());
}

TEST_F(TextViewTest, TypingReplacesTheSelectionAndLeavesTheCursorAfterIt) {
  // Setting the text from code puts the cursor at its end, here after three characters.
  view_->setText("早上好");
  EXPECT_EQ(view_->selectedRange(), (TextRange{3, 0}));
  // Selecting {1, 1} covers "上", which the typed "晚" replaces, leaving the cursor at 2.
  view_->setSelectedRange({1, 1});
  EXPECT_TRUE(jqtest::typeText(*view_, "晚"));
  EXPECT_EQ(view_->text(), "早晚好");
  EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
  // A selection past the text is cut to it.
  view_->setSelectedRange({2, 9});
  EXPECT_EQ(view_->selectedRange(), (TextRange{2, 1}));
  view_->setSelectedRange({9, 9});
  EXPECT_EQ(view_->selectedRange(), (TextRange{3, 0}));
}

TEST_F(TextViewTest, OnlyAnEditableViewTakesTyping) {
  // A view that is not editable rejects typing.
  view_->setEditable(false);
  EXPECT_FALSE(jqtest::typeText(*view_, "a"));
  view_->setEditable(true);
  // A delegate that refuses to begin also rejects typing, and the text stays empty.
  recorder_->beginAllowed = false;
  EXPECT_FALSE(jqtest::typeText(*view_, "a"));
  EXPECT_EQ(view_->text(), "");
  recorder_->beginAllowed = true;
  // Once editing has begun, ending it from the window gives only "did end" and lowers the
  // keyboard.
  ASSERT_TRUE(view_->becomeFirstResponder());
  recorder_->log.clear();
  jqtest::endEditing(*window_);
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"did end"}));
  EXPECT_FALSE(jqtest::keyboardIsUp());
}

// Logs the requested height next to the current frame height, so "from" shows the height before
// the change is applied.
struct GrowthRecorder : GrowingTextViewDelegate {
  std::vector<std::string> log;
  void willChangeHeight(GrowingTextView& view, double height) override {
    log.push_back("will change height " + std::to_string(static_cast<int>(height)) + " from " +
                  std::to_string(static_cast<int>(view.frame().height())));
  }
  void didChange(GrowingTextView& view) override { log.push_back("did change '" + view.text() + "'"); }
};

class GrowingTextViewTest : public TextViewTest {
 protected:
  // fixed_ comes before scope_, so the scope ends first and never refers to a destroyed back end.
  FixedTextMetrics fixed_;
  TextMetricsScope scope_{fixed_};
};

TEST_F(GrowingTextViewTest, GrowsLineByLineUpToTheMaximum) {
  // Font 16: lines of 20 points and eight characters of 16 across the 128 points inside the insets.
  const auto growing = GrowingTextView::make({{0, 500}, {144, 10}});
  growing->setFont(Font::system(16));
  window_->addSubview(growing);
  const auto recorder = std::make_shared<GrowthRecorder>();
  growing->setDelegate(recorder);
  EXPECT_EQ(growing->frame(), (Rect{{0, 500}, {144, 36}}));

  struct Case {
    std::string typed;
    double height;
  };
  // Typing accumulates: 8 characters fill one line, a 9th needs two (56), 19 need three (76), and
  // 29 would need four but stay at the three-line cap.
  const Case cases[] = {
      {"一二三四五六七八", 36},  // one full line
      {"九", 56},                // a second line
      {"十一二三四五六七八九", 76},
      {"十一二三四五六七八九", 76},  // four lines' worth: capped at three
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(jqtest::typeText(*growing->internalTextView(), c.typed));
    EXPECT_EQ(growing->frame(), (Rect{{0, 500}, {144, c.height}})) << growing->text();
    // The internal text view always fills the grower's bounds.
    EXPECT_EQ(growing->internalTextView()->frame(), growing->bounds());
  }
  // Keeps only log entries that start with "will"; rfind at position 0 is a prefix test. Only two
  // such entries appear, because the last two cases ended at the same height.
  const std::vector<std::string> heights = [&] {
    std::vector<std::string> found;
    for (const auto& line : recorder->log) {
      if (line.rfind("will", 0) == 0) found.push_back(line);
    }
    return found;
  }();
  EXPECT_EQ(heights, (std::vector<std::string>{"will change height 56 from 36", "will change height 76 from 56"}));
  EXPECT_EQ(recorder->log.back(), "did change '" + growing->text() + "'");

  // Set from code, the text shrinks it back and is reported too.
  recorder->log.clear();
  // Clearing the text from code shrinks the view back to one line, reports the height first and
  // then the change.
  growing->setText("");
  EXPECT_EQ(growing->frame().height(), 36);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"will change height 36 from 76", "did change ''"}));
}

TEST_F(GrowingTextViewTest, LineLimitsAreSettable) {
  const auto growing = GrowingTextView::make({{0, 0}, {144, 10}});
  growing->setFont(Font::system(16));
  // Forty characters need five lines of eight, but the default cap of three gives 16 + 3 * 20 =
  // 76.
  growing->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  EXPECT_EQ(growing->frame().height(), 76);
  growing->setMaxNumberOfLines(5);
  // Raising the cap to five gives 16 + 5 * 20 = 116.
  EXPECT_EQ(growing->frame().height(), 116);
  growing->setText("");
  growing->setMinNumberOfLines(2);
  // With empty text, a minimum of two lines still gives 16 + 2 * 20 = 56.
  EXPECT_EQ(growing->frame().height(), 56);
  // The maximum never drops below the minimum.
  growing->setMaxNumberOfLines(1);
  // The maximum of 1 is raised to the minimum of 2.
  EXPECT_EQ(growing->maxNumberOfLines(), 2);
  growing->setMinNumberOfLines(0);
  // A minimum of 0 is stored as 1.
  EXPECT_EQ(growing->minNumberOfLines(), 1);
}

}  // namespace
}  // namespace plat::ui
