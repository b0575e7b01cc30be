/*
 * Checks the card recognizer's cardLanguage through the services seam. A parameterised test sets a
 * canned answer (a JSON string, or none) and calls from a named worker thread. It expects that
 * answer back and exactly one recorded call carrying the language, image, key, thread id and
 * thread name. A second test calls from the test thread and expects nothing back, a logged refusal
 * and no recorded call. Each test holds a TestContext for its whole length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "services/CardRecognizer.h"
#include "testing/ServicesSeam.h"
#include "testing/TestContext.h"

namespace plat::cardscan {
namespace {

class CardRecognizerTest : public ::testing::TestWithParam<std::optional<std::string>> {
 protected:
  // cardLanguage as the card screen calls it, from a worker thread of the client.
  std::optional<std::string> readOnWorker(std::thread::id& worker) {
    // The lambda writes answer and the caller reads it only after join, so the join orders the
    // write before the return.
    std::optional<std::string> answer;
    // The thread name given here is what the test later compares with the recorded threadName.
    Thread thread("cardscan", [&] {
      // worker is set through a reference so the test can match it with the thread id the seam
      // recorded.
      worker = std::this_thread::get_id();
      answer = Recognizer::shared()->cardLanguage("chns", image, "card-api-key");
    });
    thread.join();
    return answer;
  }

  jqtest::TestContext t;
  // Only equality with the recorded image matters for these bytes.
  const Bytes image{0xff, 0xd8, 0xff, 0xe0};
};

TEST_P(CardRecognizerTest, AnswersAsSetAndRecordsTheRequestAndItsThread) {
  // The answer is set before the call, and both a value and nullopt must come back unchanged.
  jqtest::cardscan::setAnswer(GetParam());
  std::thread::id worker;
  EXPECT_EQ(readOnWorker(worker), GetParam());

  const auto calls = jqtest::cardscan::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].lang, "chns");
  EXPECT_EQ(calls[0].image, image);
  EXPECT_EQ(calls[0].apiKey, "card-api-key");
  EXPECT_EQ(calls[0].thread, worker);
  EXPECT_NE(calls[0].thread, std::this_thread::get_id());
  EXPECT_EQ(calls[0].threadName, "cardscan");
}

INSTANTIATE_TEST_SUITE_P(Answers, CardRecognizerTest,
                         ::testing::Values(std::optional<std::string>(R"({"name":[{"item":"张三"}]})"),
                                           std::nullopt));

TEST(CardRecognizer, RefusesTheMainThreadWithoutSendingAnything) {
  jqtest::TestContext t;
  jqtest::cardscan::setAnswer(R"({"name":[]})");
  SystemLogCapture log;
  // Called straight from the test thread. The answer set above must not come back, which shows the
  // call stopped before reaching the seam.
  EXPECT_EQ(Recognizer::shared()->cardLanguage("chns", {0xff}, "card-api-key"), std::nullopt);
  EXPECT_TRUE(log.contains("refused on the main thread"));
  EXPECT_TRUE(jqtest::cardscan::calls().empty());
}

}  // namespace
}  // namespace plat::cardscan
