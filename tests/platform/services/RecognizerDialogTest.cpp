/*
 * Tests the speech recognizer dialog through its seam. The Listener logs results, ends and the
 * dialog each callback came from, and the fixture starts a dialog the way the client's screens do.
 * The tests check several things: set-up is recorded, and results and the end arrive in order
 * while the dialog listens. An error end, a cancel, or another dialog starting each stop further
 * deliveries. A dropped listening dialog lives until its end, a vanished delegate is skipped, and
 * each client context has its own current dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/RecognizerDialog.h"
#include "services/RecognizerDialogs.h"
#include "testing/ServicesSeam.h"
#include "testing/TestContext.h"

namespace plat::speech {
namespace {

// What the owner of a dialog heard, in order.
class Listener : public RecognizerDialogDelegate {
 public:
  void onResult(RecognizerDialog& dialog, const std::vector<OrderedPieces>& heard) override {
    // Every callback of either kind adds the dialog here, so this vector's length counts all
    // callbacks.
    dialogs.push_back(&dialog);
    results.push_back(heard);
  }
  void onEnd(RecognizerDialog& dialog, const Error& error) override {
    dialogs.push_back(&dialog);
    ends.push_back(error);
  }

  std::vector<RecognizerDialog*> dialogs;
  std::vector<std::vector<OrderedPieces>> results;
  std::vector<Error> ends;
};

class RecognizerDialogTest : public ::testing::Test {
 protected:
  // A dialog set up and started as the client's screens do.
  std::shared_ptr<RecognizerDialog> startDictation() {
    // The point and the init string are read back unchanged through origin() and initParams().
    auto dialog = RecognizerDialog::make({160, 284}, "appid=9b71c2a6");
    // listener is the fixture's shared_ptr. One test resets it while the dialog is still
    // listening, so the dialog must cope with the delegate going away.
    dialog->setDelegate(listener);
    dialog->setParameter("domain", "iat");
    dialog->start();
    return dialog;
  }

  jqtest::TestContext t;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(RecognizerDialogTest, RecordsHowItWasMadeSetUpAndStarted) {
  const auto dialog = startDictation();
  EXPECT_EQ(jqtest::speech::current(), dialog);
  EXPECT_EQ(dialog->origin(), (ui::Point{160, 284}));
  EXPECT_EQ(dialog->initParams(), "appid=9b71c2a6");
  EXPECT_EQ(dialog->parameter("domain"), "iat");
  // A parameter that was never set reads as nullopt.
  EXPECT_EQ(dialog->parameter("language"), std::nullopt);
  EXPECT_EQ(dialog->delegate(), listener);
  // Only start appears in calls(); setDelegate and setParameter are not recorded there.
  EXPECT_EQ(dialog->calls(), std::vector<RecognizerDialog::Call>{RecognizerDialog::Call::Start});
  EXPECT_TRUE(dialog->isListening());
}

TEST_F(RecognizerDialogTest, AParameterSetTwiceReadsAsTheLastValueAndBothCallsAreKept) {
  const auto dialog = RecognizerDialog::make({}, "appid=9b71c2a6");
  dialog->setParameter("domain", "sms");
  dialog->setParameter("domain", "iat");
  EXPECT_EQ(dialog->parameter("domain"), "iat");
  // parameters() keeps every setParameter call, so setting one name twice counts 2 while
  // parameter() returns the later value.
  EXPECT_EQ(dialog->parameters().size(), 2u);
}

TEST_F(RecognizerDialogTest, ResultsReachTheDelegateInOrderUntilTheServiceEndsTheDictation) {
  const auto dialog = startDictation();
  ASSERT_TRUE(jqtest::speech::deliver({{"今天", "90"}, {"下午", "85"}}));
  ASSERT_TRUE(jqtest::speech::deliver({{"开会", "70"}}));
  ASSERT_TRUE(jqtest::speech::end(0, ""));

  EXPECT_EQ(listener->results,
            (std::vector<std::vector<OrderedPieces>>{{{{"今天", "90"}, {"下午", "85"}}}, {{{"开会", "70"}}}}));
  EXPECT_EQ(listener->ends, (std::vector<Error>{Error{0, ""}}));
  // Two results plus one end make three callbacks, all from this dialog.
  EXPECT_EQ(listener->dialogs, (std::vector<RecognizerDialog*>(3, dialog.get())));
  EXPECT_FALSE(dialog->isListening());
  // Once the dialog has ended, the seam's deliver and end both return false and no further
  // callback arrives.
  EXPECT_FALSE(jqtest::speech::deliver({{"late", ""}}));
  EXPECT_FALSE(jqtest::speech::end(20001, "again"));
  EXPECT_EQ(listener->results.size(), 2u);
}

// Ways a listening dialog stops listening, and the ends its delegate hears.
struct Stop {
  const char* name;
  // An ASSERT inside this lambda only returns from the lambda, not from the test body.
  std::function<void(RecognizerDialog& dialog)> stop;
  // Only the error end reports an end; a cancel or a newer dialog starting reports none.
  std::vector<Error> heard;
};

class StoppedDialog : public RecognizerDialogTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(StoppedDialog, NoLongerHearsResults) {
  const auto dialog = startDictation();
  GetParam().stop(*dialog);
  EXPECT_FALSE(dialog->isListening());
  // This calls the dialog directly, not through the seam, and still expects false once the dialog
  // has stopped.
  EXPECT_FALSE(dialog->deliverResults(std::vector<OrderedPieces>{{{"def", ""}}}));
  EXPECT_TRUE(listener->results.empty());
  EXPECT_EQ(listener->ends, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedDialog,
    ::testing::Values(Stop{"ServiceEndsWithAnError", [](RecognizerDialog& d) { ASSERT_TRUE(d.end({20001, "no network"})); },
                           {Error{20001, "no network"}}},
                      Stop{"Cancelled", [](RecognizerDialog& d) { d.cancel(); }, {}},
                      Stop{"AnotherDialogStarts",
                           [](RecognizerDialog&) {
                             // Starting a second dialog makes it the one RecognizerDialogs reports
                             // as listening, and this stops the first dialog.
                             const auto other = RecognizerDialog::make({}, "appid=9b71c2a6");
                             other->start();
                             EXPECT_EQ(RecognizerDialogs::current()->listening(), other);
                           },
                           {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecognizerDialogTest, AListeningDialogItsOwnerDroppedStaysUntilTheDictationEnds) {
  // The test keeps only a weak_ptr, because the returned shared_ptr is dropped at once, so
  // something other than the test keeps the dialog alive.
  std::weak_ptr<RecognizerDialog> dropped = startDictation();
  ASSERT_FALSE(dropped.expired());
  ASSERT_TRUE(jqtest::speech::deliver({{"def", ""}}));
  ASSERT_TRUE(jqtest::speech::end(0, ""));
  EXPECT_EQ(listener->ends.size(), 1u);
  // After the end the dialog must be freed and the seam must report no current dialog.
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(jqtest::speech::current(), nullptr);
}

TEST_F(RecognizerDialogTest, ADelegateThatWentAwayIsSkipped) {
  const auto dialog = startDictation();
  // The last strong reference to the delegate goes before any callback, yet deliver and end must
  // still succeed.
  listener.reset();
  EXPECT_TRUE(jqtest::speech::deliver({{"def", ""}}));
  EXPECT_TRUE(jqtest::speech::end(0, ""));
}

TEST_F(RecognizerDialogTest, EachClientHasItsOwnDialogs) {
  const auto dialog = startDictation();
  AppContext& other = t.makeContext("other");
  AppContext::Scope scope(other);
  // Within the other context the seam sees no current dialog and delivers nothing, even though the
  // first context's dialog is still listening.
  EXPECT_EQ(jqtest::speech::current(), nullptr);
  EXPECT_FALSE(jqtest::speech::deliver({{"def", ""}}));
}

}  // namespace
}  // namespace plat::speech
