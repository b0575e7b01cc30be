// dm: the client state every subsystem reads: own JQ number and phone number, servers, the
// login flag, message-id counters, and the traffic and talk-time counters kept in the user
// defaults. One per AppContext, reached through getInstance().
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jq {

class dm {
 public:
  // Traffic kinds of saveLiuliang.
  static constexpr int kTrafficCall = 1;
  static constexpr int kTrafficAll = 2;
  // Network kinds of netState.
  static constexpr int kNetNone = 0;
  static constexpr int kNetWiFi = 1;
  static constexpr int kNetCellular = 2;

  static std::shared_ptr<dm> getInstance();

  dm();

  // Reads the saved state; on a month other than the saved one the month counters restart.
  void load();
  // The state of a client that never saved a JQ number.
  void load_default();
  // Stores jqid (as decimal text) and phoneNumber.
  void save();

  // Adds bytes to the month and all-time counters of the kind and the current network.
  void saveLiuliang(int64_t count, int kind);
  void saveTalkLength(int64_t seconds);
  // Zeroes the all-time counters and records when.
  void clearALength(const std::string& time);

  void setServerIp(std::optional<std::string> host) { jqserver = std::move(host); }
  void setServerPort(int32_t port) { jqport = port; }
  const std::optional<std::string>& mainServerIp() const { return jqserver; }
  int32_t mainServerPort() const { return jqport; }

  int32_t jqid = 0;
  std::string phoneNumber;
  std::optional<std::string> loginServer;
  int32_t loginServerPort = 0;
  std::string Version;
  int32_t g_noVoice = 0;
  int32_t g_fileNumberCount = 0;
  std::atomic<int64_t> talkByteS{0};
  std::atomic<int64_t> talkByteR{0};
  std::atomic<int32_t> netState{kNetNone};
  std::optional<std::string> stoken;
  std::string documentFolderPath;
  std::optional<std::string> ftpip;
  std::optional<std::string> ftpprot;
  int32_t offsetValue = 0;
  int32_t msgid = 0;
  int32_t roommsgid = 0;
  int32_t orgmsgid = 0;
  std::vector<std::string> mArr_tabBar;
  std::atomic<bool> isLogin{false};
  int32_t myOrgid = 0;

  // Counters are read back from the user defaults after every update (the defaults are the
  // reference); 64-bit, so a busy month does not wrap at 2 GiB.
  std::atomic<int64_t> leijiR{0};
  std::atomic<int64_t> leijiS{0};
  std::atomic<int64_t> m_WiFiCall{0};
  std::atomic<int64_t> m_GCall{0};
  std::atomic<int64_t> m_WiFiAll{0};
  std::atomic<int64_t> m_GAll{0};
  std::atomic<int64_t> m_TalkLength{0};
  std::atomic<int64_t> a_WiFiCall{0};
  std::atomic<int64_t> a_GCall{0};
  std::atomic<int64_t> a_WiFiAll{0};
  std::atomic<int64_t> a_GAll{0};
  std::atomic<int64_t> a_TalkLength{0};
  std::optional<std::string> a_ClearTime;

 private:
  void readCounters();

  int32_t thisMonth = 0;
  std::optional<std::string> jqserver;
  int32_t jqport = 0;
};

}  // namespace jq
