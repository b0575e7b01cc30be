/*
 * Checks the per-client Loger. Each entry is kept as a numbered, time-stamped block among the last
 * 500, and the same prefixed text is also written to the system log. A level decides which kinds
 * of entry are recorded. The entries helper parses getLogString back into number, time and text so
 * tests can compare fields, while SystemLogCapture holds what reached the system log. Each fixture
 * test gets a client context whose clock stamps the entries; with no client, only the system log
 * is written.
 */
#include "link/Loger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

const std::string kSeparator = "<br>\n---------------------------<br>\n";

struct Entry {
  long long number;
  std::string time;
  std::string text;
};

// Reads getLogString back into its entries; fails the test on any other shape.
std::vector<Entry> entries() {
  const std::string all = Loger::getLogString();
  std::vector<Entry> list;
  size_t at = 0;
  // Each block runs up to the next separator, so a trailing fragment without one fails the test
  // instead of being dropped.
  while (at < all.size()) {
    const size_t end = all.find(kSeparator, at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "no separator after " << all.substr(at);
      break;
    }
    const std::string block = all.substr(at, end - at);
    // The header ends with "]<br>\n", six characters, hence head + 6 where the text begins; sscanf
    // takes the number and up to 31 time characters before the closing bracket.
    const size_t head = block.find("]<br>\n");
    Entry entry{};
    char time[32] = {};
    if (head == std::string::npos ||
        std::sscanf(block.c_str(), "[%lld][%31[^]]", &entry.number, time) != 2) {
      ADD_FAILURE() << "bad entry " << block;
      break;
    }
    entry.time = time;
    entry.text = block.substr(head + 6);
    list.push_back(entry);
    // Skipping the whole separator puts at on the next entry's opening bracket, so a well-formed
    // log ends the loop exactly at its end.
    at = end + kSeparator.size();
  }
  return list;
}

// The client context gives Loger a log and a clock for its stamps, and log captures each test's
// system log lines.
class LogerTest : public testing::Test {
 protected:
  jqtest::TestContext client;
  plat::SystemLogCapture log;
};

TEST_F(LogerTest, EntryTextFormWithShanghaiTimeFromTheClientsClock) {
  Loger::log("hello %d", 7);
  EXPECT_EQ(Loger::getLogString(),
            "[1][2026/03/15 18:00:00]<br>\nhello 7<br>\n---------------------------<br>\n");
  // After 61.5 seconds the stamp moves on by one minute and one second, so the half second is
  // dropped rather than rounded.
  client.clock().advance(61.5);
  Loger::log("later");
  const auto list = entries();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].number, 2);
  EXPECT_EQ(list[1].time, "2026/03/15 18:01:01");
}

TEST_F(LogerTest, NoEntriesGiveAnEmptyText) { EXPECT_EQ(Loger::getLogString(), ""); }

TEST_F(LogerTest, KeepsTheLast500AndNumbersThemOn) {
  // 501 entries go into a buffer of 500, so the first is evicted while numbering keeps counting,
  // and the front entry is number 2.
  for (int i = 1; i <= 501; ++i) Loger::log("m%d", i);
  const auto list = entries();
  ASSERT_EQ(list.size(), 500u);
  EXPECT_EQ(list.front().number, 2);
  EXPECT_EQ(list.front().text, "m2");
  EXPECT_EQ(list.back().number, 501);
  EXPECT_EQ(list.back().text, "m501");
}

TEST_F(LogerTest, NumberingGoesOnAfterClearLog) {
  Loger::log("a");
  Loger::log("b");
  // clearLog empties the entries but not the counter, so the entry after two cleared ones is
  // number 3.
  Loger::clearLog();
  EXPECT_EQ(Loger::getLogString(), "");
  Loger::log("c");
  const auto list = entries();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].number, 3);
}

TEST_F(LogerTest, KindsStoreAndWriteTheirPrefix) {
  Loger::log("%s", "plain");
  Loger::warning("w%d", 1);
  Loger::err("e%d", 2);
  Loger::net("n%d", 3);
  // Each kind adds its own prefix (none, **, ##, $$net:), and the same prefixed text reaches both
  // the system log and the kept entries.
  const std::vector<std::string> stored = {"plain", "**w1", "##e2", "$$net:n3"};
  EXPECT_EQ(log.lines(), stored);
  std::vector<std::string> kept;
  for (const Entry& entry : entries()) kept.push_back(entry.text);
  EXPECT_EQ(kept, stored);
}

TEST_F(LogerTest, LevelChoosesTheKindsRecorded) {
  EXPECT_EQ(Loger::getLevel(), 0);
  EXPECT_EQ(Loger::getBufferSize(), 500);
  // Kinds recorded at each level: log up to 1, warning up to 2, err up to 3, net up to 4.
  const std::vector<std::vector<std::string>> expected = {
      {"l", "**w", "##e", "$$net:n"}, {"l", "**w", "##e", "$$net:n"}, {"**w", "##e", "$$net:n"},
      {"##e", "$$net:n"},             {"$$net:n"},                    {}};
  // Levels 0 and 1 record all four kinds, each higher level drops one more, and level 5 records
  // none. clearLog and log.clear reset both records between levels.
  for (int level = 0; level < static_cast<int>(expected.size()); ++level) {
    SCOPED_TRACE(level);
    Loger::setLevel(level);
    Loger::clearLog();
    log.clear();
    Loger::log("l");
    Loger::warning("w");
    Loger::err("e");
    Loger::net("n");
    std::vector<std::string> kept;
    for (const Entry& entry : entries()) kept.push_back(entry.text);
    EXPECT_EQ(kept, expected[static_cast<size_t>(level)]);
    EXPECT_EQ(log.lines(), expected[static_cast<size_t>(level)]);
  }
}

TEST_F(LogerTest, SourcePositionForms) {
  // The At forms put the file on its own line and pad the line number to six characters after
  // "Line:". They still count as kept entries.
  Loger::warningAt("jqCoreLibs/simpleTCP", 42, "checksum %s.", "error");
  Loger::errAt("jqCoreLibs/jq_network", 7, "closed");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "**-WARNING-\nFile: jqCoreLibs/simpleTCP\nLine:    42:checksum error.",
                             "###ERROR#\nFile: jqCoreLibs/jq_network\nLine:     7:closed"}));
  EXPECT_EQ(entries().size(), 2u);
}

TEST_F(LogerTest, EachClientKeepsItsOwnLog) {
  Loger::log("first client");
  // Inside the second client's Scope, Loger sees that client's empty log. After the scope ends,
  // the first client's single entry is untouched.
  plat::AppContext& other = client.makeContext("other");
  {
    plat::AppContext::Scope scope(other);
    EXPECT_EQ(Loger::getLogString(), "");
    Loger::log("second client");
    ASSERT_EQ(entries().size(), 1u);
  }
  const auto list = entries();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].text, "first client");
}

TEST_F(LogerTest, ThreadsOfOneClientLogSafely) {
  constexpr int kThreads = 8;
  constexpr int kEach = 250;
  {
    // The log is read only after this block, and the test expects all 2000 calls to have been made
    // by then.
    std::vector<plat::Thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back("loger" + std::to_string(t), [t] {
        for (int i = 0; i < kEach; ++i) Loger::log("t%d-%d", t, i);
      });
    }
  }
  const auto list = entries();
  ASSERT_EQ(list.size(), 500u);
  for (size_t i = 0; i < list.size(); ++i) {
    // 8 × 250 = 2000 entries, of which the last 500 are kept, numbered 1501 to 2000 with no gap or
    // repeat under contention.
    ASSERT_EQ(list[i].number, kThreads * kEach - 499 + static_cast<long long>(i));
  }
  // Each thread's entries keep their order.
  std::vector<int> last(kThreads, -1);
  for (const Entry& entry : list) {
    int t = 0;
    int i = 0;
    ASSERT_EQ(std::sscanf(entry.text.c_str(), "t%d-%d", &t, &i), 2) << entry.text;
    // Entries from different threads interleave, but within one thread i must rise. last starts at
    // -1 so that each thread's first i of 0 passes.
    ASSERT_GT(i, last[static_cast<size_t>(t)]);
    last[static_cast<size_t>(t)] = i;
  }
  // The system log receives all 2000 lines, not only the 500 kept.
  EXPECT_EQ(log.lines().size(), static_cast<size_t>(kThreads * kEach));
}

TEST(LogerWithoutClient, WritesToTheSystemLogOnly) {
  // With no fixture there is no current client, so the warning reaches only the system log,
  // getLogString is empty and getLevel reports 0.
  ASSERT_EQ(plat::AppContext::currentOrNull(), nullptr);
  plat::SystemLogCapture log;
  Loger::warning("no client %d", 1);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"**no client 1"});
  EXPECT_EQ(Loger::getLogString(), "");
  EXPECT_EQ(Loger::getLevel(), 0);
}

}  // namespace
}  // namespace jq
