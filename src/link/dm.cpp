/*
 * Holds the process-wide session and traffic state and persists it in the user defaults. load
 * restores the account and counters, resetting the month counters when the month has changed;
 * load_default fills the first-run values when no account id is stored. saveLiuliang and
 * saveTalkLength add to a month and an all-time key and copy the new totals into the atomic
 * fields; clearALength zeroes only the all-time ones.
 */
#include "link/dm.h"

#include <string_view>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "link/SessionKeys.h"

namespace jq {
namespace {

// The file server a client uses until the server names its own (packet 126).
constexpr const char* kDefaultFileServer = "127.0.0.1";
constexpr const char* kDefaultFilePort = "21";
constexpr const char* kNeverCleared = "从未清空";

constexpr const char* kMonthKey = "thisMonth";
// These names must match readCounters and saveLiuliang, which spell the same keys as literals.
constexpr const char* kMonthCounterKeys[] = {"m_GCall", "m_WiFiAll", "m_GAll", "m_WiFiCall",
                                             "m_TalkLength"};
constexpr const char* kAllTimeCounterKeys[] = {"a_GCall", "a_WiFiAll", "a_GAll", "a_WiFiCall",
                                               "a_TalkLength"};

plat::UserDefaults& defaults() { return plat::AppContext::current().userDefaults(); }

}  // namespace

std::shared_ptr<dm> dm::getInstance() { return plat::AppContext::current().singleton<dm>(); }

dm::dm() {
  load();
  documentFolderPath = plat::AppContext::current().sandbox().documentsPath().string();
}

void dm::load() {
  plat::UserDefaults& store = defaults();
  // Reset on every load, whether or not an account is stored.
  store.setInteger("fileNumberCount", 0);
  // No stored id: only the defaults are set, and the counters, month and clear time are not read.
  if (!store.object(SessionKeys::jqid)) {
    load_default();
    return;
  }
  jqid = static_cast<int32_t>(store.integer(SessionKeys::jqid));
  phoneNumber = store.string(SessionKeys::phoneNumber).value_or("");
  leijiR = store.integer("leijiR");
  leijiS = store.integer("leijiS");

  thisMonth = static_cast<int32_t>(store.integer(kMonthKey));
  const int month =
      plat::gregorianMonth(plat::AppContext::current().clock().now(), plat::deviceTimeZone());
  // A new month zeroes the month counters and keeps the all-time ones: stored 3, now 4, so the
  // five m_ keys go to 0 before readCounters.
  if (month != thisMonth) {
    thisMonth = month;
    store.setInteger(kMonthKey, month);
    for (const char* key : kMonthCounterKeys) store.setInteger(key, 0);
  }
  readCounters();

  // Filled only when absent, so a_ClearTime holds a text after any load that finds an account.
  if (!store.string("a_ClearTime")) store.setString("a_ClearTime", kNeverCleared);
  a_ClearTime = store.string("a_ClearTime");
}

void dm::load_default() {
  ftpip = kDefaultFileServer;
  ftpprot = kDefaultFilePort;
  jqid = 0;
  g_noVoice = 0;
  phoneNumber.clear();
  Version.clear();
  msgid = 0;
  roommsgid = 0;
  orgmsgid = 0;
  g_fileNumberCount = 0;
}

void dm::save() {
  defaults().setString(SessionKeys::jqid, std::to_string(jqid));
  defaults().setString(SessionKeys::phoneNumber, phoneNumber);
}

void dm::readCounters() {
  const plat::UserDefaults& store = defaults();
  m_GCall = store.integer("m_GCall");
  m_WiFiAll = store.integer("m_WiFiAll");
  m_GAll = store.integer("m_GAll");
  m_WiFiCall = store.integer("m_WiFiCall");
  m_TalkLength = store.integer("m_TalkLength");
  a_GCall = store.integer("a_GCall");
  a_WiFiAll = store.integer("a_WiFiAll");
  a_GAll = store.integer("a_GAll");
  a_WiFiCall = store.integer("a_WiFiCall");
  a_TalkLength = store.integer("a_TalkLength");
}

void dm::saveLiuliang(int64_t count, int kind) {
  struct Pair {
    std::atomic<int64_t>& month;
    const char* monthKey;
    std::atomic<int64_t>& allTime;
    const char* allTimeKey;
  };
  // Read once so every branch test sees the same network state.
  const int net = netState;
  std::optional<Pair> pair;
  if (kind == kTrafficAll && net == kNetWiFi) {
    pair.emplace(Pair{m_WiFiAll, "m_WiFiAll", a_WiFiAll, "a_WiFiAll"});
  } else if (kind == kTrafficAll && net == kNetCellular) {
    pair.emplace(Pair{m_GAll, "m_GAll", a_GAll, "a_GAll"});
  } else if (kind == kTrafficCall && net == kNetWiFi) {
    pair.emplace(Pair{m_WiFiCall, "m_WiFiCall", a_WiFiCall, "a_WiFiCall"});
  } else if (kind == kTrafficCall) {
    pair.emplace(Pair{m_GCall, "m_GCall", a_GCall, "a_GCall"});
  }
  if (!pair) return;
  // Each field takes the total that addInteger returns for its key.
  pair->month = defaults().addInteger(pair->monthKey, count);
  pair->allTime = defaults().addInteger(pair->allTimeKey, count);
}

void dm::saveTalkLength(int64_t seconds) {
  m_TalkLength = defaults().addInteger("m_TalkLength", seconds);
  a_TalkLength = defaults().addInteger("a_TalkLength", seconds);
}

void dm::clearALength(const std::string& time) {
  plat::UserDefaults& store = defaults();
  // Only the all-time keys, talk length included; the month counters stay.
  for (const char* key : kAllTimeCounterKeys) store.setInteger(key, 0);
  store.setString("a_ClearTime", time);
  readCounters();
  a_ClearTime = store.string("a_ClearTime");
}

}  // namespace jq
