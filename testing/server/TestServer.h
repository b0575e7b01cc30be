// TestServer: the loopback stand-in for the organisation's servers that client tests and
// scripts/run talk to: a lookup server answering the login-server query, and a login server
// (TCP and UDP on one port) that logs accounts of the demo organisation in (several at once),
// answers the link's control and account packets, relays one-to-one chat with its
// acknowledgements and receipts, answers history from what it relayed, answers the
// organisation directory, head images, customers and sign-ins from the demo fixture (keeping
// clients' edits in memory and pushing directory changes to the other logged-in members),
// pushes what tests ask for, records every packet and injects faults.
// It listens on 127.0.0.1 only and serves on a thread of its own; every call is thread-safe.
// Calls that change it return once the server thread has done them; the queries of packets
// logins and relayed messages read a copy kept for them and never wait.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/Thread.h"
#include "foundation/Uuid.h"
#include "testing/server/ChatRecord.h"
#include "testing/server/DemoOrganisation.h"
#include "testing/server/LoginDesk.h"
#include "testing/server/PacketLog.h"
#include "testing/server/Roster.h"
#include "testing/server/ServerPackets.h"
#include "testing/server/TaskQueue.h"

namespace jqtest {

class ServerEngine;

struct TestServerOptions {
  // 0: any free port.
  uint16_t lookupPort = 0;
  // The folder holding organisation.json; empty: the project's resources/demo.
  std::filesystem::path demo;
};

class TestServer {
 public:
  static std::filesystem::path defaultDemoFolder();

  // A running server; nullptr, with the reason in `error`, when the demo organisation cannot
  // be read or a socket cannot be bound.
  [[nodiscard]] static std::unique_ptr<TestServer> start(const TestServerOptions& options = {},
                                                         std::string* error = nullptr);
  // Stops the server thread and closes every socket.
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  uint16_t lookupPort() const noexcept { return lookupPort_; }
  // The login server's port, the same number for TCP and UDP.
  uint16_t loginPort() const noexcept { return loginPort_; }
  const DemoOrganisation& organisation() const noexcept { return organisation_; }

  // --- Behaviour (back to normal by clear()) ---
  void setLoginResults(const LoginResults& results);
  // The login JSON of successful answers, sent as given; nullopt: the organisation's own.
  void setLoginJson(std::optional<std::string> text);
  // Whether heartbeats (3) on TCP get their answer; on UDP they always do.
  void setAnswerTcpHeartbeat(bool on);
  // Whether the stop of an idle TCP link (28 on TCP) gets its answer 28, 0.
  void setAnswerStopTcp(bool on);
  // The result byte of password-change answers (31); 0 until set.
  void setPasswordResult(int8_t result);
  // Chat messages, sign-ins, head images and directory changes get this time (seconds since
  // 1970) instead of the system clock's; nullopt: the system clock again.
  void setChatClock(std::optional<double> epochSeconds);
  // How many rows a history page holds at most (10 until set); longer answers go out in
  // several pages.
  void setHistoryPageRows(size_t rows);
  // How many records a page of a directory sync, a customer fetch or a sign-in history holds
  // at most (100 until set; a directory page never more than 127).
  void setDirectoryPageRows(size_t rows);

  // --- What the server knows of a JQ number ---
  // Logged in on a TCP connection that is still open. Never waits on the server thread.
  [[nodiscard]] bool isLoggedIn(int32_t jqid) const { return roster_.isLoggedIn(jqid); }
  // For tests that turn no client loop: true once isLoggedIn(jqid) equals `loggedIn`, false
  // after `timeout`.
  [[nodiscard]] bool waitForLogin(int32_t jqid, bool loggedIn, std::chrono::milliseconds timeout) const {
    return roster_.waitForLogin(jqid, loggedIn, timeout);
  }
  // Where its UDP heartbeats come from; pushes on UDP go there.
  [[nodiscard]] std::optional<plat::net::SockAddrV4> udpPeer(int32_t jqid) const {
    return roster_.udpPeer(jqid);
  }

  // --- Pushes: false when the JQ number has no UDP address or no logged-in connection ---
  [[nodiscard]] bool push25(int32_t jqid);
  [[nodiscard]] bool pushRequireLogin(int32_t jqid, int8_t kind);
  [[nodiscard]] bool pushFtpAddress(int32_t jqid, const std::string& json, Link link = Link::Udp);
  [[nodiscard]] bool pushSync(int32_t jqid, const SyncNotice& notice, Link link = Link::Udp);
  [[nodiscard]] bool sendUdp(int32_t jqid, const plat::Bytes& packet);
  [[nodiscard]] bool sendTcp(int32_t jqid, const plat::Bytes& packet);
  // Written on that JQ number's connection right after its next successful login answer.
  void queueForTcp(int32_t jqid, plat::Bytes packet);
  // 34 to `jqid` from `message.from`.
  [[nodiscard]] bool pushOfflineMessage(int32_t jqid, const OfflineMessage& message, Link link = Link::Udp);

  // --- Chat relayed (kept for the server's life; clear() keeps it) ---
  // Every message taken from an author, in arrival order (a resend of the same UUID once).
  // Never waits on the server thread.
  std::vector<RelayedMessage> relayed() const { return record_.messages(); }
  // For tests that turn no client loop: true once `n` messages were relayed, false after `timeout`.
  [[nodiscard]] bool waitForRelayed(size_t n, std::chrono::milliseconds timeout) const {
    return record_.waitFor(n, timeout);
  }
  // For tests that turn no client loop: true once the message's receipt came back.
  [[nodiscard]] bool waitForReceipt(const plat::UuidBytes& uuid, std::chrono::milliseconds timeout) const {
    return record_.waitForReceipt(uuid, timeout);
  }

  // --- Recording ---
  std::vector<ReceivedPacket> packets(const PacketMatch& match = {}) const { return log_.packets(match); }
  size_t count(const PacketMatch& match = {}) const { return log_.count(match); }
  // For tests that turn no client loop: true once `n` packets match, false after `timeout`.
  [[nodiscard]] bool waitFor(const PacketMatch& match, size_t n, std::chrono::milliseconds timeout) const {
    return log_.waitFor(match, n, timeout);
  }
  void clearPackets() { log_.clear(); }

  // --- Faults (all undone by clear()) ---
  // Stops listening, so connects fail with "connection refused".
  void refuseConnections(Listener listener);
  // Accepts each connection and closes it at once.
  void acceptThenClose(Listener listener);
  void garbageBeforeNextFrame(Link link);
  void badChecksumOnNextFrame(Link link);
  // The next TCP frame goes out in separate writes, cut at these byte offsets.
  void splitNextFrame(std::vector<size_t> cutsAt);
  // The next frame of the link waits for the following one to the same peer; both then go
  // out in one write or datagram.
  void joinNextTwoFrames(Link link);
  // The next datagram is padded to 401 bytes, one more than the client takes.
  void oversizeNextDatagram();
  // The next `count` answers to received packets go unsent (pushes are not answers).
  void dropAnswers(int count);
  // While on, everything the server writes waits, in order; off releases it all.
  void holdOutput(bool on);
  [[nodiscard]] size_t heldCount();
  // Writes the first `count` held writes; returns how many there were.
  size_t releaseHeld(size_t count = SIZE_MAX);
  // Faults, holds and behaviour back to normal (held writes are dropped), listeners
  // listening again. False when a listener cannot listen on its port again.
  [[nodiscard]] bool clear();

 private:
  explicit TestServer(DemoOrganisation organisation);
  void serve();

  // Runs `work` on the server thread and hands back its result.
  template <class Work>
  auto onServer(Work work) {
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
      tasks_.runAndWait(work);
    } else {
      std::optional<Result> result;
      tasks_.runAndWait([&] { result.emplace(work()); });
      return std::move(*result);
    }
  }

  const DemoOrganisation organisation_;
  PacketLog log_;
  Roster roster_;
  ChatRecord record_;
  TaskQueue tasks_;
  std::unique_ptr<ServerEngine> engine_;
  uint16_t lookupPort_ = 0;
  uint16_t loginPort_ = 0;
  std::atomic<bool> stopping_{false};
  plat::Thread thread_;
};

}  // namespace jqtest
