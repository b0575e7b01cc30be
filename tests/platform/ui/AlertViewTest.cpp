/*
 * Tests alert views and action sheets. Parameterised tables check the button order and the cancel,
 * first-other and destructive indices. A fixture with a key window and a Recorder delegate checks
 * the rest. It covers showing, tapping by title and dismissing from code. It also covers gone
 * delegates, the shown list keeping alerts nobody holds, and separate lists per context.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "testing/TestContext.h"
#include "testing/UiSeam.h"
#include "ui/ActionSheet.h"
#include "ui/ActionSheetDelegate.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// Writes down every callback in order, so a test sees clicks and dismissals interleaved.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  // Alert callbacks log "click", "will" or "did" and the sheet's click logs "sheet", each followed
  // by the index.
  void clickedButtonAtIndex(AlertView& /*alert*/, std::int64_t index) override { log.push_back("click " + std::to_string(index)); }
  void willDismissWithButtonIndex(AlertView& /*alert*/, std::int64_t index) override {
    log.push_back("will " + std::to_string(index));
  }
  void didDismissWithButtonIndex(AlertView& /*alert*/, std::int64_t index) override {
    log.push_back("did " + std::to_string(index));
  }
  void clickedButtonAtIndex(ActionSheet& /*sheet*/, std::int64_t index) override {
    log.push_back("sheet " + std::to_string(index));
  }
  // One log for both kinds of view, kept in call order.
  std::vector<std::string> log;
};

// Reads the titles by index from 0 to numberOfButtons() − 1, so the result is the button order. It
// works for any type with those two members.
template <class T>
std::vector<std::string> titlesOf(const T& view) {
  std::vector<std::string> titles;
  for (std::int64_t i = 0; i < view.numberOfButtons(); ++i) titles.push_back(view.buttonTitleAtIndex(i));
  return titles;
}

struct AlertCase {
  const char* name;
  std::optional<std::string> cancel;
  std::vector<std::string> others;
  std::vector<std::string> order;
  std::int64_t cancelIndex;
  std::int64_t firstOtherIndex;
  // gtest prints only the case name when a case fails, not its fields.
  friend void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.name; }
};

class AlertOrderTest : public testing::TestWithParam<AlertCase> {};

TEST_P(AlertOrderTest, CancelComesFirstWhenPresent) {
  const AlertCase& c = GetParam();
  const auto alert = AlertView::make("t", "m", {}, c.cancel, c.others);
  EXPECT_EQ(titlesOf(*alert), c.order);
  EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex);
  EXPECT_EQ(alert->firstOtherButtonIndex(), c.firstOtherIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AlertOrderTest,
    testing::Values(AlertCase{"CancelAndOthers", "取消", {"确定", "重试"}, {"取消", "确定", "重试"}, 0, 1},
                    AlertCase{"CancelOnly", "知道了", {}, {"知道了"}, 0, AlertView::kNoButton},
                    AlertCase{"OthersOnly", std::nullopt, {"好", "不"}, {"好", "不"}, AlertView::kNoButton, 0},
                    AlertCase{"NoButtons", std::nullopt, {}, {}, AlertView::kNoButton, AlertView::kNoButton}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

struct SheetCase {
  const char* name;
  std::optional<std::string> cancel;
  std::optional<std::string> destructive;
  std::vector<std::string> others;
  std::vector<std::string> order;
  std::int64_t cancelIndex;
  std::int64_t destructiveIndex;
  friend void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }
};

class SheetOrderTest : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetOrderTest, DestructiveFirstCancelLast) {
  const SheetCase& c = GetParam();
  const auto sheet = ActionSheet::make(std::nullopt, {}, c.cancel, c.destructive, c.others);
  EXPECT_EQ(titlesOf(*sheet), c.order);
  EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
  EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructiveIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SheetOrderTest,
    testing::Values(
        SheetCase{"CancelAndOthers", "取消", std::nullopt, {"流量优先", "音质优先"}, {"流量优先", "音质优先", "取消"}, 2,
                  ActionSheet::kNoButton},
        SheetCase{"All", "取消", "删除", {"转发"}, {"删除", "转发", "取消"}, 2, 0},
        SheetCase{"DestructiveOnly", std::nullopt, "删除", {}, {"删除"}, ActionSheet::kNoButton, 0}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

class AlertViewTest : public testing::Test {
 protected:
  // The window must be key and visible before any alert shows, since the test expects show to
  // place the alert in this window.
  AlertViewTest() { window->makeKeyAndVisible(); }

  jqtest::TestContext test;
  std::shared_ptr<Window> window = Window::make(Screen::main()->bounds());
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertViewTest, ShowPutsTheAlertInTheKeyWindowAndTheShownList) {
  auto alert = AlertView::make("提示", "网络不可用", recorder, "确定", {});
  alert->setTag(7);
  alert->show();
  // The shown list holds this very alert object.
  EXPECT_EQ(jqtest::shownAlerts(), std::vector{alert});
  // The tag set before show lets the window find the alert among its views.
  EXPECT_EQ(window->viewWithTag(7), alert);
  EXPECT_TRUE(jqtest::isVisible(*alert->buttonAtIndex(0)));
}

TEST_F(AlertViewTest, TappingATitleClicksItsIndexThenDismisses) {
  auto alert = AlertView::make("提示", "删除好友?", recorder, "取消", {"删除"});
  alert->show();
  // The other title sits at index 1 after the cancel. So the recorder logs click, will and did
  // with 1, and the alert leaves both the shown list and its superview.
  ASSERT_TRUE(jqtest::answerAlert(*alert, "删除"));
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"click 1", "will 1", "did 1"}));
  EXPECT_TRUE(jqtest::shownAlerts().empty());
  EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(AlertViewTest, AnAbsentTitleTapsNothing) {
  auto alert = AlertView::make("提示", "", recorder, "取消", {});
  alert->show();
  // A title the alert lacks returns false, calls nothing and leaves the alert shown.
  EXPECT_FALSE(jqtest::answerAlert(*alert, "确定"));
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(jqtest::shownAlerts().size(), 1U);
}

TEST_F(AlertViewTest, DismissingInCodeSkipsTheClick) {
  auto alert = AlertView::make("请稍候", "", recorder, std::nullopt, {});
  alert->show();
  // Dismissing from code reports will and did but no click, even though this alert has no buttons
  // at index 0.
  alert->dismissWithClickedButtonIndex(0, true);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"will 0", "did 0"}));
  EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, AGoneDelegateIsSkippedAndTheAlertStillCloses) {
  auto alert = AlertView::make("提示", "", recorder, "好", {});
  alert->show();
  // The fixture drops its only strong reference to the delegate, and the alert must still close
  // after the tap.
  recorder.reset();
  ASSERT_TRUE(jqtest::answerAlert(*alert, "好"));
  EXPECT_TRUE(jqtest::shownAlerts().empty());
}

TEST_F(AlertViewTest, TheShownListKeepsAnAlertNobodyHolds) {
  // The alert returned by make is not kept, so only the shown list holds it.
  AlertView::make("提示", "", recorder, "好", {})->show();
  const auto shown = jqtest::shownAlerts();
  ASSERT_EQ(shown.size(), 1U);
  ASSERT_TRUE(jqtest::answerAlert(*shown.front(), "好"));
  // The click reaching the recorder shows the kept alert still has its delegate.
  EXPECT_EQ(recorder->log.front(), "click 0");
}

TEST_F(AlertViewTest, AlertsAreKeptPerContext) {
  auto alert = AlertView::make("提示", "", recorder, "好", {});
  alert->show();
  // Inside the other context the list is empty, while the first alert stays shown in its own
  // context.
  const AppContext::Scope other(test.makeContext("other"));
  EXPECT_TRUE(jqtest::shownAlerts().empty());
}

TEST_F(AlertViewTest, ASheetShowsInItsHostAndReportsTheTappedIndex) {
  auto sheet = ActionSheet::make(std::nullopt, recorder, "取消", std::nullopt, {"流量优先", "音质优先"});
  sheet->showInView(*window);
  EXPECT_EQ(sheet->host(), window);
  EXPECT_EQ(jqtest::shownSheets(), std::vector{sheet});
  ASSERT_TRUE(jqtest::answerSheet(*sheet, "音质优先"));
  // This title is the second of the other titles and cancel comes last, so its index is 1;
  // answering also clears the host and the shown list.
  EXPECT_EQ(recorder->log, std::vector<std::string>{"sheet 1"});
  EXPECT_TRUE(jqtest::shownSheets().empty());
  EXPECT_EQ(sheet->host(), nullptr);
}

TEST_F(AlertViewTest, ASheetWithAGoneDelegateStillCloses) {
  auto sheet = ActionSheet::make("分享", recorder, "取消", std::nullopt, {});
  sheet->showInView(*window);
  recorder.reset();
  // Answering by the cancel title works without a delegate.
  ASSERT_TRUE(jqtest::answerSheet(*sheet, "取消"));
  EXPECT_TRUE(jqtest::shownSheets().empty());
}

}  // namespace
}  // namespace plat::ui
