/*
 * Tests TokenField, which lays out a row of chips keyed by unique strings followed by a text
 * field, under fixed metrics so every frame is exact arithmetic. A Recorder delegate logs each
 * callback in order. The tests use it to check how adding, rejecting and removing tokens, wrapping
 * to a second row, typing, return and the end of editing are reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/TestContext.h"
#include "testing/TextSeam.h"
#include "ui/FixedTextMetrics.h"
#include "ui/TextMetricsScope.h"
#include "ui/TokenField.h"
#include "ui/TokenFieldDelegate.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// Records each delegate callback in order; size entries are truncated to whole numbers.
struct Recorder : TokenFieldDelegate {
  std::vector<std::string> log;
  void textDidChange(TokenField&, const std::string& text) override { log.push_back("text '" + text + "'"); }
  void didChangeSize(TokenField&, Size size) override {
    log.push_back("size " + std::to_string(static_cast<int>(size.width)) + "x" +
                  std::to_string(static_cast<int>(size.height)));
  }
  void didRemoveToken(TokenField&, const std::string& key) override { log.push_back("removed " + key); }
  void didEndEditing(TokenField&) override { log.push_back("did end editing"); }
  void didChangeLayout(TokenField&) override { log.push_back("layout"); }
  void didPressReturn(TokenField&) override { log.push_back("return"); }
};

// Font 15 under fixed metrics: a chip of two Chinese characters is 30 + 2 * 10 = 50 wide.
class TokenFieldTest : public ::testing::Test {
 protected:
  TokenFieldTest() {
    window_->addSubview(field_);
    field_->setDelegate(recorder_);
  }

  jqtest::TestContext test_;
  FixedTextMetrics fixed_;
  // fixed_ comes first, so the scope that refers to it is destroyed before it.
  TextMetricsScope scope_{fixed_};
  std::shared_ptr<Window> window_ = Window::make({{0, 0}, {320, 568}});
  // The height of 10 is replaced by one 32-point row, as the first check of the next test shows.
  std::shared_ptr<TokenField> field_ = TokenField::make({{0, 64}, {320, 10}});
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(TokenFieldTest, KeysAreUniqueAndKeepTheirOrder) {
  EXPECT_EQ(field_->frame(), (Rect{{0, 64}, {320, 32}}));
  EXPECT_TRUE(field_->addToken("zhangsan", "张三"));
  EXPECT_TRUE(field_->addToken("lisi", "李四"));
  // A duplicate key is rejected even with a different title, and the first title stays.
  EXPECT_FALSE(field_->addToken("zhangsan", "张三丰"));
  EXPECT_EQ(field_->tokenKeys(), (std::vector<std::string>{"zhangsan", "lisi"}));
  EXPECT_EQ(field_->chip("zhangsan")->text(), "张三");
  // Chips sit 4 points apart: the first at x 4, the next at 4 + 50 + 4 = 58. The text field starts
  // at 58 + 50 + 4 = 112 and takes the remaining 320 - 112 - 4 = 204.
  EXPECT_EQ(field_->chip("zhangsan")->frame(), (Rect{{4, 4}, {50, 24}}));
  EXPECT_EQ(field_->chip("lisi")->frame(), (Rect{{58, 4}, {50, 24}}));
  EXPECT_EQ(field_->textField()->frame(), (Rect{{112, 0}, {204, 32}}));
  // One layout per accepted token; the rejected duplicate logs nothing.
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"layout", "layout"}));

  // Removing a key that is not present fails.
  EXPECT_FALSE(field_->removeToken("wangwu"));
  EXPECT_TRUE(field_->removeToken("zhangsan"));
  EXPECT_EQ(field_->tokenKeys(), (std::vector<std::string>{"lisi"}));
  EXPECT_EQ(field_->chip("zhangsan"), nullptr);
  // The remaining chip moves back to the first slot.
  EXPECT_EQ(field_->chip("lisi")->frame(), (Rect{{4, 4}, {50, 24}}));
  EXPECT_EQ(recorder_->log.back(), "removed zhangsan");
}

TEST_F(TokenFieldTest, GrowsARowWhenTheTextFieldNoLongerFits) {
  for (const char* key : {"a", "b", "c", "d"}) ASSERT_TRUE(field_->addToken(key, "同事"));
  recorder_->log.clear();
  // Five chips end at 274, leaving 42 points: less than the text field needs.
  ASSERT_TRUE(field_->addToken("e", "同事"));
  EXPECT_EQ(field_->frame(), (Rect{{0, 64}, {320, 64}}));
  // The text field moves to a second row at x 4 and takes the full inner width of 312, which
  // doubles the field to 64.
  EXPECT_EQ(field_->textField()->frame(), (Rect{{4, 32}, {312, 32}}));
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"size 320x64", "layout"}));

  recorder_->log.clear();
  ASSERT_TRUE(field_->removeToken("c"));
  EXPECT_EQ(field_->frame(), (Rect{{0, 64}, {320, 32}}));
  // On removal, the size change and the layout are reported before the removal itself.
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"size 320x32", "layout", "removed c"}));
}

TEST_F(TokenFieldTest, ReportsTypingReturnAndTheEndOfEditing) {
  ASSERT_TRUE(jqtest::typeText(*field_->textField(), "王"));
  EXPECT_EQ(field_->text(), "王");
  EXPECT_TRUE(jqtest::pressReturn(*field_->textField()));
  jqtest::endEditing(*window_);
  // Typing, return and the end of editing on the inner text field each reach the delegate exactly
  // once, in that order.
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"text '王'", "return", "did end editing"}));
}

}  // namespace
}  // namespace plat::ui
