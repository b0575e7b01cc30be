// EnterpriseDesk: the test server's answers to the packets 87 of chat and the account, other
// than the login: it relays one-to-one messages (acknowledging each to its author, passing it
// to the addressee at once or after the addressee's next login) and their receipts, records
// them, answers history requests from that record and lists the device each JQ number is
// logged in from. Runs on the server thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/Bytes.h"
#include "testing/server/ChatRecord.h"
#include "testing/server/Courier.h"
#include "testing/server/Destination.h"
#include "testing/server/EnterpriseService.h"
#include "testing/server/Roster.h"
#include "testing/server/ServerClock.h"

namespace jqtest {

class EnterpriseDesk : public EnterpriseService {
 public:
  static constexpr size_t kRowsPerPage = 10;

  // All four outlive the desk.
  EnterpriseDesk(Courier& courier, const Roster& roster, ChatRecord& record, const ServerClock& clock)
      : courier_(courier), roster_(roster), record_(record), clock_(clock) {}

  void setRowsPerPage(size_t rows) { rowsPerPage_ = rows; }
  void reset();

  // The JQ number's current login, with the device JSON text it logged in with.
  void loggedIn(int32_t jqid, const std::string& deviceInfo);
  void loggedOut(int32_t jqid);

  // Chat, receipts, same-account lists and history.
  bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) override;

 private:
  void relayChat(int32_t author, const Destination& from, const plat::Bytes& packet);
  void relayReceipt(int32_t writer, const plat::Bytes& packet);
  void answerSameAccount(const Destination& from, const plat::Bytes& packet);
  void answerHistory(int32_t asker, const Destination& from, const plat::Bytes& packet);
  // Straight to a logged-in JQ number, else kept for its next login.
  void pass(int32_t jqid, plat::Bytes packet);

  Courier& courier_;
  const Roster& roster_;
  ChatRecord& record_;
  const ServerClock& clock_;
  size_t rowsPerPage_ = kRowsPerPage;
  // Per JQ number, the device of its current login: {"uuid", "name", "platform"}.
  std::map<int32_t, nlohmann::ordered_json> devices_;
};

}  // namespace jqtest
