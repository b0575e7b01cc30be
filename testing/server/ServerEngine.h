// ServerEngine: the test server's state and protocol, run on the server's own thread only:
// listeners and connections, what it answers to each packet (packets 87 through its desks:
// chat and history, the staff directory, head images, customers and sign-ins), the logins and
// JQ number bindings, pushes, and the faults and holds applied to everything it writes.
#pragma once

#include <poll.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "link/JqPackager.h"
#include "testing/server/ChatRecord.h"
#include "testing/server/Courier.h"
#include "testing/server/CustomerBook.h"
#include "testing/server/CustomerDesk.h"
#include "testing/server/Destination.h"
#include "testing/server/DirectoryBook.h"
#include "testing/server/DirectoryDesk.h"
#include "testing/server/EnterpriseDesk.h"
#include "testing/server/FaultPlan.h"
#include "testing/server/HeadImageDesk.h"
#include "testing/server/ListenerSet.h"
#include "testing/server/LoginDesk.h"
#include "testing/server/PacketLog.h"
#include "testing/server/Roster.h"
#include "testing/server/ServerClock.h"
#include "testing/server/SignInDesk.h"
#include "testing/server/TcpConnection.h"

namespace jqtest {

class ServerEngine : public Courier {
 public:
  // The address every answer names as the login server's.
  static constexpr const char* kHost = "127.0.0.1";

  // `log`, `roster` and `record` are the server's, outliving the engine.
  ServerEngine(PacketLog& log, Roster& roster, ChatRecord& record, DemoOrganisation organisation);

  [[nodiscard]] bool open(uint16_t lookupPort, std::string* error) {
    return listeners_.open(lookupPort, error);
  }
  uint16_t port(Listener listener) const { return listeners_.port(listener); }

  // The descriptors to poll this round, appended to `fds`; handle() gets the same entries back.
  void preparePoll(std::vector<pollfd>& fds);
  void handle(std::span<const pollfd> fds);

  LoginDesk& desk() noexcept { return desk_; }
  EnterpriseDesk& enterprise() noexcept { return enterprise_; }
  ServerClock& clock() noexcept { return clock_; }
  // How many records a page of directory syncs, customer fetches and sign-in history holds.
  void setPageRows(size_t rows);
  FaultPlan& faults() noexcept { return faults_; }
  void setAnswerTcpHeartbeat(bool on) noexcept { answerTcpHeartbeat_ = on; }
  void setAnswerStopTcp(bool on) noexcept { answerStopTcp_ = on; }
  void setPasswordResult(int8_t result) noexcept { passwordResult_ = result; }

  // Sends a packet to the JQ number: on UDP to the address its heartbeats come from, on TCP
  // over the connection it logged in on. False when there is none.
  [[nodiscard]] bool deliver(int32_t jqid, Link link, const plat::Bytes& packet) override;
  // Written on that JQ number's connection right after its next successful login answer.
  void queueForTcp(int32_t jqid, plat::Bytes packet) override { queued_[jqid].push_back(std::move(packet)); }
  // An answer counts for dropped answers; every write goes through the faults and the hold.
  void answer(const Destination& to, const plat::Bytes& packet) override;

  void refuse(Listener listener) { listeners_.refuse(listener); }
  // While on, every write waits in order until released.
  void hold(bool on);
  size_t heldCount() const noexcept { return held_.size(); }
  // Writes up to `count` held writes; returns how many went.
  size_t releaseHeld(size_t count);
  // Faults, holds, answer switches, page sizes and the clock back to normal, listeners listening
  // again; false when one cannot listen again.
  [[nodiscard]] bool reset();

 private:
  enum class Source { LookupListener, LoginListener, Udp, Connection };
  struct PollTarget {
    Source source;
    uint64_t connection = 0;
  };

  void accept(Listener listener);
  void receiveDatagrams();
  void serve(TcpConnection& connection, short events);
  void onTcpPacket(TcpConnection& connection, plat::Bytes packet);
  void onUdpPacket(const plat::net::SockAddrV4& peer, plat::Bytes packet);
  void login(TcpConnection& connection, const plat::Bytes& packet);

  void send(const Destination& to, const plat::Bytes& packet);
  void write(const Destination& to, plat::Bytes bytes);
  TcpConnection* boundConnection(int32_t jqid) const;
  void bind(TcpConnection& connection, int32_t jqid);
  void closeBroken();

  PacketLog& log_;
  Roster& roster_;
  ListenerSet listeners_;
  ServerClock clock_;
  // The directories are made from the organisation before the login desk takes it.
  DirectoryBook directoryBook_;
  CustomerBook customerBook_;
  LoginDesk desk_;
  EnterpriseDesk enterprise_;
  DirectoryDesk directory_;
  HeadImageDesk headImages_;
  CustomerDesk customers_;
  SignInDesk signIns_;
  FaultPlan faults_;
  jq::JqPackager framer_;
  jq::JqPackager datagrams_;
  std::vector<PollTarget> targets_;
  std::map<uint64_t, std::unique_ptr<TcpConnection>> connections_;
  uint64_t nextConnection_ = 1;
  std::vector<uint64_t> broken_;
  std::map<int32_t, uint64_t> bound_;
  std::map<int32_t, std::deque<plat::Bytes>> queued_;
  bool answerTcpHeartbeat_ = true;
  bool answerStopTcp_ = true;
  int8_t passwordResult_ = 0;
  bool holding_ = false;
  std::deque<std::pair<Destination, plat::Bytes>> held_;
};

}  // namespace jqtest
