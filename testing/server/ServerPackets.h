// ServerPackets: the packets the test server writes of its own accord or in answer to the
// link's control packets and the account service packets (login-server lookup, heartbeat,
// stop, token, password change, pushes). Plain packets; the caller frames them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"

namespace jqtest {

// The fields of a synchronisation notice (packet 200).
struct SyncNotice {
  int16_t mainType = 0;
  int8_t protocol = 0;
  int8_t subProtocol = 0;
  int32_t extra = 0;
  std::string name;
};

// The fields of an offline message push (packet 34).
struct OfflineMessage {
  int32_t from = 0;
  double dateTime = 0;
  int32_t textId = 0;
  std::string text;
};

class ServerPackets {
 public:
  static constexpr uint8_t kHeartbeat = 3;
  static constexpr uint8_t kStoken = 24;
  static constexpr uint8_t kConnectTcp = 25;
  static constexpr uint8_t kStopTcp = 28;
  static constexpr uint8_t kSetUidPwd = 31;
  static constexpr uint8_t kOfflineMessage = 34;
  static constexpr uint8_t kRequireLogin = 45;
  static constexpr uint8_t kEnterprise = 87;
  static constexpr uint8_t kLoginServer = 102;
  static constexpr uint8_t kFtpAddress = 126;
  static constexpr uint8_t kSynchronization = 200;

  // 102 answer (no sender): Int32-length host, Int32 port.
  static plat::Bytes loginServer(std::string_view host, int32_t port);
  static plat::Bytes heartbeat();
  // 28 answer (no sender): Int8 value.
  static plat::Bytes stopTcp(int8_t value);
  // 24 answer (no sender): Int8 result.
  static plat::Bytes stoken(int8_t result);
  static plat::Bytes connectTcp();
  // 31 answer: sender (the asker), Int8 result.
  static plat::Bytes setUidPwd(int32_t jqid, int8_t result);
  // 34: sender the message's author, Int32 receiver, Double date-time, Int32 text id,
  // Int32-length text.
  static plat::Bytes offlineMessage(int32_t receiver, const OfflineMessage& message);
  // 45 (no sender): Int8 kind.
  static plat::Bytes requireLogin(int8_t kind);
  // 126: sender 0, Int32-length JSON text {"ftpip", "ftpport"}.
  static plat::Bytes ftpAddress(std::string_view json);
  // 200: sender 0, Int16 main type, Int8 protocol, Int8 sub-protocol, Int32 extra,
  // Int32-length name.
  static plat::Bytes synchronization(const SyncNotice& notice);
};

}  // namespace jqtest
