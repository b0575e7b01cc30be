/*
 * Runs the test server as a poll loop on one thread: preparePoll lists the sockets along with a
 * parallel targets_ entry for each, and handle dispatches each ready socket by its index. Every
 * TCP and UDP packet is logged first and then answered or handed to the enterprise services.
 * Outgoing packets pass through answer (which may drop them), then send (which frames them, shapes
 * them through faults_ and may hold them), then write. A successful login binds the JQ number to
 * its connection, which deliver and closeBroken rely on. Broken connections are only marked and
 * then closed between rounds.
 */
#include "testing/server/ServerEngine.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>

#include "link/byteStream.h"
#include "testing/server/LoginRequest.h"
#include "testing/server/Loopback.h"
#include "testing/server/ServerPackets.h"

namespace jqtest {
namespace {

// Bounds on one poll round's work, so a flood on one socket cannot starve the task queue.
constexpr int kAcceptsPerRound = 32;
constexpr int kDatagramsPerRound = 32;
// 64 KiB covers the largest UDP payload.
constexpr size_t kLargestDatagram = 64 * 1024;
constexpr int kAccountLogin = 12;

// Hang-ups and errors also go through receive, so the connection finds out about its end.
constexpr short kReadable = POLLIN | POLLHUP | POLLERR;

// The Int32 after the type byte, as most client packets carry their sender.
std::optional<int32_t> senderOf(const plat::Bytes& packet) {
  // One type byte plus the Int32.
  if (packet.size() < 5) return std::nullopt;
  jq::byteStream in(packet);
  in.readInt8();
  return in.readInt32();
}

Destination viaTcp(const TcpConnection& connection) { return {Link::Tcp, connection.id(), {}}; }
Destination viaUdp(const plat::net::SockAddrV4& peer) { return {Link::Udp, 0, peer}; }

}  // namespace

ServerEngine::ServerEngine(PacketLog& log, Roster& roster, ChatRecord& record, DemoOrganisation organisation)
    : log_(log),
      roster_(roster),
      directoryBook_(organisation, clock_),
      customerBook_(organisation, clock_),
      desk_(std::move(organisation)),
      enterprise_(*this, roster, record, clock_),
      directory_(*this, roster, directoryBook_),
      headImages_(*this, directoryBook_, clock_),
      customers_(*this, customerBook_),
      signIns_(*this, clock_) {}

// The three paged desks share one row count; reset restores DirectoryDesk::kRowsPerPage.
void ServerEngine::setPageRows(size_t rows) {
  directory_.setRowsPerPage(rows);
  customers_.setRowsPerPage(rows);
  signIns_.setRowsPerPage(rows);
}

// Closing broken connections first keeps their descriptors out of the poll. handle pairs fds[i]
// with targets_[i] from index 0, so fds must hold only the entries added here.
void ServerEngine::preparePoll(std::vector<pollfd>& fds) {
  closeBroken();
  targets_.clear();
  const auto add = [&](int fd, short events, PollTarget target) {
    // A closed listener has a negative fd; skipping it in both vectors keeps them aligned.
    if (fd < 0) return;
    fds.push_back({fd, events, 0});
    targets_.push_back(target);
  };
  add(listeners_.tcpFd(Listener::Lookup), POLLIN, {Source::LookupListener});
  add(listeners_.tcpFd(Listener::Login), POLLIN, {Source::LoginListener});
  add(listeners_.udpFd(), POLLIN, {Source::Udp});
  for (const auto& [id, connection] : connections_) {
    // POLLOUT is asked for only while output waits; otherwise poll would wake at once every round.
    const short events = static_cast<short>(POLLIN | (connection->wantsWrite() ? POLLOUT : 0));
    add(connection->fd(), events, {Source::Connection, id});
  }
}

void ServerEngine::handle(std::span<const pollfd> fds) {
  for (size_t i = 0; i < fds.size() && i < targets_.size(); ++i) {
    if (fds[i].revents == 0) continue;
    const PollTarget& target = targets_[i];
    switch (target.source) {
      case Source::LookupListener:
        accept(Listener::Lookup);
        break;
      case Source::LoginListener:
        accept(Listener::Login);
        break;
      case Source::Udp:
        receiveDatagrams();
        break;
      case Source::Connection:
        // Looked up by id, since targets_ holds ids rather than pointers.
        if (const auto found = connections_.find(target.connection); found != connections_.end()) {
          serve(*found->second, fds[i].revents);
        }
        break;
    }
  }
  // Closing waits until all events are handled, so no connection is erased mid-round.
  closeBroken();
}

void ServerEngine::accept(Listener listener) {
  const int listenFd = listeners_.tcpFd(listener);
  // Stops once accept4 fails, for example when nothing is pending on the non-blocking listener.
  for (int round = 0; round < kAcceptsPerRound && listenFd >= 0; ++round) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    UniqueFd fd(
        ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd.valid()) return;
    // Accepted and closed at once: the client sees its connect succeed, then the end.
    if (faults_.acceptsThenCloses(listener)) continue;
    // Ids only grow and are never reused, so a stale id in targets_ or bound_ finds nothing.
    const uint64_t id = nextConnection_++;
    connections_[id] =
        std::make_unique<TcpConnection>(id, std::move(fd), listener, loopback::fromSockaddr(peer));
  }
}

void ServerEngine::receiveDatagrams() {
  std::vector<uint8_t> buffer(kLargestDatagram);
  for (int round = 0; round < kDatagramsPerRound; ++round) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(listeners_.udpFd(), buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    // Also ends the round when no datagram waits on the non-blocking socket.
    if (n < 0) return;
    // One frame per datagram: whatever else it holds goes with it.
    datagrams_.clearCache();
    datagrams_.appendData(plat::ByteView(buffer.data(), static_cast<size_t>(n)));
    auto packet = datagrams_.unpack(true);
    // Empty packets are not logged, and onUdpPacket reads packet[0] relying on this.
    if (packet && !packet->empty()) onUdpPacket(loopback::fromSockaddr(from), std::move(*packet));
  }
}

void ServerEngine::serve(TcpConnection& connection, short events) {
  bool open = true;
  if (events & kReadable) {
    // Packets that arrived before the end are still handled when receive reports the connection
    // closed.
    open = connection.receive();
    while (auto packet = connection.nextPacket()) onTcpPacket(connection, std::move(*packet));
  }
  if (open && (events & POLLOUT)) open = connection.flush();
  // Closing is left to closeBroken, so connections_ is not changed while handle walks it.
  if (!open) broken_.push_back(connection.id());
}

void ServerEngine::onTcpPacket(TcpConnection& connection, plat::Bytes packet) {
  // Logged before any handling, including packets that get no answer.
  log_.add(ReceivedPacket::make(Link::Tcp, connection.listener(), connection.peer(), packet));
  const uint8_t type = packet.empty() ? 0 : packet[0];
  if (connection.listener() == Listener::Lookup) {
    // The lookup listener answers only the login-server query, pointing at the login port on
    // kHost.
    if (type == ServerPackets::kLoginServer) {
      answer(viaTcp(connection), ServerPackets::loginServer(kHost, port(Listener::Login)));
    }
    return;
  }
  switch (type) {
    case ServerPackets::kEnterprise:
      // Byte 5 is the sub-type, after the type and the Int32 sender.
      if (packet.size() > 5 && packet[5] == kAccountLogin) {
        login(connection, packet);
      } else {
        // The login the connection made says who is writing; a header names anyone.
        const int32_t jqid = connection.jqid().value_or(senderOf(packet).value_or(0));
        // Sub-types no desk serves are only recorded.
        for (EnterpriseService* service : std::initializer_list<EnterpriseService*>{
                 &enterprise_, &directory_, &headImages_, &customers_, &signIns_}) {
          // The first service that claims the packet ends the search, so the order of the list
          // decides.
          if (service->handle(jqid, viaTcp(connection), packet)) break;
        }
      }
      break;
    case ServerPackets::kHeartbeat:
      // Tests turn these answers off to let the client time out; reset turns them back on.
      if (answerTcpHeartbeat_) answer(viaTcp(connection), ServerPackets::heartbeat());
      break;
    case ServerPackets::kStopTcp:
      if (answerStopTcp_) answer(viaTcp(connection), ServerPackets::stopTcp(0));
      break;
    case ServerPackets::kStoken:
      answer(viaTcp(connection), ServerPackets::stoken(0));
      break;
    case ServerPackets::kSetUidPwd:
      answer(viaTcp(connection), ServerPackets::setUidPwd(senderOf(packet).value_or(0), passwordResult_));
      break;
    default:
      break;
  }
}

void ServerEngine::onUdpPacket(const plat::net::SockAddrV4& peer, plat::Bytes packet) {
  log_.add(ReceivedPacket::make(Link::Udp, Listener::Login, peer, packet));
  const uint8_t type = packet[0];
  if (type == ServerPackets::kHeartbeat) {
    // Pushes for this JQ number go where its heartbeats come from.
    if (const auto sender = senderOf(packet); sender && *sender != 0) roster_.setUdpPeer(*sender, peer);
    answer(viaUdp(peer), ServerPackets::heartbeat());
  } else if (type == ServerPackets::kStoken) {
    answer(viaUdp(peer), ServerPackets::stoken(0));
  } else if (type == ServerPackets::kSetUidPwd) {
    answer(viaUdp(peer), ServerPackets::setUidPwd(senderOf(packet).value_or(0), passwordResult_));
  }
}

void ServerEngine::login(TcpConnection& connection, const plat::Bytes& packet) {
  const auto request = LoginRequest::parse(packet);
  // A dropped answer is a login the server never saw through: nothing is bound or sent.
  if (!request || faults_.takeDrop()) return;
  const LoginAnswer reply = desk_.answer(*request, kHost, port(Listener::Login));
  // Bound before the answer leaves, so a client holding the answer finds itself logged in.
  if (reply.result == 0) {
    bind(connection, reply.jqid);
    enterprise_.loggedIn(reply.jqid, request->deviceInfo);
  }
  // Sent through send rather than answer, so the drop fault taken above is not consumed a second
  // time; failed answers go out too.
  send(viaTcp(connection), reply.toBytes());
  if (reply.result != 0) return;
  // Packets queued for this JQ number follow the login answer in order and are then forgotten.
  const auto queued = queued_.find(reply.jqid);
  if (queued == queued_.end()) return;
  for (const plat::Bytes& waiting : queued->second) send(viaTcp(connection), waiting);
  queued_.erase(queued);
}

// UDP needs a peer known from heartbeats and TCP needs a bound connection; otherwise false and
// nothing is sent. No drop fault applies.
bool ServerEngine::deliver(int32_t jqid, Link link, const plat::Bytes& packet) {
  if (link == Link::Udp) {
    const auto peer = roster_.udpPeer(jqid);
    if (!peer) return false;
    send(viaUdp(*peer), packet);
    return true;
  }
  TcpConnection* connection = boundConnection(jqid);
  if (connection == nullptr) return false;
  send(viaTcp(*connection), packet);
  return true;
}

// Turning holding off releases every held piece in order.
void ServerEngine::hold(bool on) {
  holding_ = on;
  if (!on) releaseHeld(held_.size());
}

// First in, first out; returns fewer than count when the queue runs out. write bypasses holding_,
// so pieces released while holding is on still go out.
size_t ServerEngine::releaseHeld(size_t count) {
  size_t released = 0;
  for (; released < count && !held_.empty(); ++released) {
    auto [to, bytes] = std::move(held_.front());
    held_.pop_front();
    write(to, std::move(bytes));
  }
  return released;
}

// Connections, bindings, the roster, queued_ and the desk's known devices stay. Both listeners are
// restarted before the results are combined, so a failure of the first does not skip the second.
bool ServerEngine::reset() {
  faults_.clear();
  desk_.reset();
  answerTcpHeartbeat_ = true;
  answerStopTcp_ = true;
  passwordResult_ = 0;
  enterprise_.reset();
  clock_.freeze(std::nullopt);
  setPageRows(DirectoryDesk::kRowsPerPage);
  holding_ = false;
  held_.clear();
  const bool lookup = listeners_.listenAgain(Listener::Lookup);
  return listeners_.listenAgain(Listener::Login) && lookup;
}

// Each answer consumes at most one drop fault.
void ServerEngine::answer(const Destination& to, const plat::Bytes& packet) {
  if (!faults_.takeDrop()) send(to, packet);
}

void ServerEngine::send(const Destination& to, const plat::Bytes& packet) {
  plat::Bytes frame = framer_.pack(packet);
  if (frame.empty()) return;
  // Shaping may split one frame into several pieces, each held or written in order.
  for (plat::Bytes& bytes : faults_.shape(to, std::move(frame))) {
    if (holding_) {
      held_.emplace_back(to, std::move(bytes));
    } else {
      write(to, std::move(bytes));
    }
  }
}

void ServerEngine::write(const Destination& to, plat::Bytes bytes) {
  // The result of sendto is ignored.
  if (to.link == Link::Udp) {
    const sockaddr_in address = loopback::toSockaddr(to.udpPeer);
    // A datagram the system will not take is lost, as on any network.
    [[maybe_unused]] const auto sent = ::sendto(listeners_.udpFd(), bytes.data(), bytes.size(), 0,
                                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return;
  }
  const auto found = connections_.find(to.connection);
  // Bytes for a connection that is already gone are discarded.
  if (found == connections_.end()) return;
  found->second->queue(std::move(bytes));
  if (!found->second->flush()) broken_.push_back(to.connection);
}

// Null when the JQ number has no binding or its connection is gone.
TcpConnection* ServerEngine::boundConnection(int32_t jqid) const {
  const auto bound = bound_.find(jqid);
  if (bound == bound_.end()) return nullptr;
  const auto found = connections_.find(bound->second);
  return found == connections_.end() ? nullptr : found->second.get();
}

// A new login replaces the JQ number's binding. The older connection keeps its jqid, but closing
// it leaves the new binding alone.
void ServerEngine::bind(TcpConnection& connection, int32_t jqid) {
  connection.bind(jqid);
  bound_[jqid] = connection.id();
  roster_.setLoggedIn(jqid, true);
}

// An id listed twice in broken_ finds nothing the second time and is skipped.
void ServerEngine::closeBroken() {
  for (uint64_t id : broken_) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) continue;
    if (const auto jqid = found->second->jqid()) {
      // A later login of the same JQ number on another connection keeps its binding.
      if (const auto bound = bound_.find(*jqid); bound != bound_.end() && bound->second == id) {
        bound_.erase(bound);
        roster_.setLoggedIn(*jqid, false);
        enterprise_.loggedOut(*jqid);
      }
    }
    // Erasing destroys the connection object itself.
    connections_.erase(found);
  }
  broken_.clear();
}

}  // namespace jqtest
