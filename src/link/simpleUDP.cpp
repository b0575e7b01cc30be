/*
 * Runs one datagram link to the server. connectServer resolves the host and creates a single
 * socket whose readability calls readData on the main run loop; later calls only retarget
 * svrAddr_. writeDataTo frames a packet and sends it to a given platform address or to the server.
 * Without a socket it reopens one to the login server and tries once more. readData takes one
 * datagram, screens out errors, empty and oversized input, and deliver passes each whole frame
 * with the sender's address to the delegate. mutex_ guards the delegate, the server fields and
 * sock_, and errors and connection news reach the delegate on the main loop.
 */
#include "link/simpleUDP.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "link/Loger.h"
#include "link/StringFormat.h"
#include "link/TrafficCounter.h"
#include "link/dm.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/link/simpleUDP.cpp";
// Platform errors meaning no datagram is ready; readData returns quietly on either of them.
constexpr int kEagain = 35;
constexpr int kEintr = 4;

// Delegate calls happen on the main loop, as the reads do, whichever thread sent.
void onMain(std::function<void()> call) {
  // On the main thread the call runs inline, so onConnected or onError can fire before
  // connectServer returns.
  if (plat::RunLoop::isMainThread()) {
    call();
  } else {
    plat::RunLoop::main().post(std::move(call));
  }
}

}  // namespace

simpleUDP::simpleUDP() { plat::net::ignoreSigpipe(); }

// Hands back a strong reference taken under the lock, so callers use the delegate outside it.
std::shared_ptr<simpleUDP_delegate> simpleUDP::delegate() const {
  std::lock_guard lock(mutex_);
  return delegate_.lock();
}

void simpleUDP::setDelegate(std::weak_ptr<simpleUDP_delegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::string simpleUDP::serverAddress() const {
  std::lock_guard lock(mutex_);
  return serverAddress_;
}

int simpleUDP::serverPort() const {
  std::lock_guard lock(mutex_);
  return serverPort_;
}

int simpleUDP::report(int code) {
  // The error is logged and forwarded only when a delegate exists. The code is returned either
  // way, so callers can write return report(x).
  const std::shared_ptr<simpleUDP_delegate> listener = delegate();
  if (listener) {
    Loger::errAt(kFile, __LINE__, "udp onError:%d", code);
    onMain([weak = std::weak_ptr(listener), code] {
      if (const auto alive = weak.lock()) alive->onError(code);
    });
  }
  return code;
}

int simpleUDP::connectServer(const std::string& host, int port) {
  plat::systemLog("UDP connectServer");
  const std::optional<std::string> dotted = plat::net::resolveIPv4(host);
  const auto target = dotted
                          ? plat::net::SockAddrV4::fromDotted(*dotted, static_cast<uint16_t>(port))
                          : std::nullopt;
  // A failed lookup or an unusable address returns kUnresolved and leaves any existing socket and
  // target untouched.
  if (!target) {
    plat::systemLog("error when gethostbyname");
    return report(kUnresolved);
  }

  int error = 0;
  {
    std::lock_guard lock(mutex_);
    // Stored even when the socket is reused, so the accessors show the latest target.
    serverAddress_ = host;
    serverPort_ = port;
    // An existing socket is only retargeted: there is no onConnected and no packager reset, and
    // the call returns 0.
    if (sock_) {
      svrAddr_ = *target;
      return 0;
    }
    plat::systemLog("create socked ...");
    sock_ = plat::net::DatagramSocket::create([this] { readData(); },
                                              plat::AppContext::current().mainRunLoop(),
                                              plat::RunLoop::Mode::Default, &error);
    if (sock_) svrAddr_ = *target;
  }
  // A failed create also runs closeSocket, which clears dm's isLogin.
  if (error != 0) {
    plat::systemLog(stringWithFormat("create socket error.[%d]", error));
    closeSocket();
    return report(error);
  }
  // A new socket starts with an empty receive buffer.
  packer_.clearCache();
  if (const auto listener = delegate()) {
    onMain([weak = std::weak_ptr(listener)] {
      if (const auto alive = weak.lock()) alive->onConnected();
    });
  }
  return 0;
}

long simpleUDP::writeDataTo(const std::optional<plat::Bytes>& to, const uint8_t* data,
                            int32_t length) {
  // A null or empty packet sends nothing and returns 0.
  if (data == nullptr || length < 1) return 0;
  const plat::Bytes frame = packer_.pack({data, static_cast<size_t>(length)});
  if (frame.empty()) return 0;
  // Counted before the send, so a failed send is counted too.
  TrafficCounter::sent(static_cast<int64_t>(frame.size()));

  std::optional<plat::net::SockAddrV4> target;
  if (to) {
    // to holds address bytes in the form toPlatformData produces. Bad bytes send nothing and
    // return 0.
    target = plat::net::SockAddrV4::fromPlatformData(*to);
    if (!target) {
      Loger::errAt(kFile, __LINE__, "udp send to a malformed address of %zu bytes", to->size());
      return 0;
    }
  }
  // The lock is held only around the send, because connectServer below takes mutex_ again.
  const auto send = [&]() -> std::optional<long> {
    std::lock_guard lock(mutex_);
    if (!sock_) return std::nullopt;
    int error = 0;
    return sock_->sendTo(frame, target.value_or(svrAddr_), &error);
  };
  if (const auto sent = send()) return *sent;

  const auto state = dm::getInstance();
  // Only a known login server can reopen the socket. Without one the retry finds no socket and
  // reports kNoSocket.
  if (state->loginServer && !state->loginServer->empty()) {
    (void)connectServer(*state->loginServer, state->loginServerPort & 0xFFFF);
  }
  // The datagram that opened the socket goes out on it too.
  if (const auto sent = send()) return *sent;
  report(kNoSocket);
  return 0;
}

int simpleUDP::closeSocket() {
  plat::systemLog("UDP closeSocket");
  std::shared_ptr<plat::net::DatagramSocket> socket;
  {
    std::lock_guard lock(mutex_);
    // The socket is moved out under the lock and released outside it when this function returns.
    socket = std::move(sock_);
  }
  if (socket) packer_.clearCache();
  // Cleared on every close, even when there was no socket.
  dm::getInstance()->isLogin = false;
  return 0;
}

void simpleUDP::readData() {
  std::shared_ptr<plat::net::DatagramSocket> socket;  // stays while a delegate may close the link
  {
    std::lock_guard lock(mutex_);
    socket = sock_;
  }
  if (!socket) return;
  // Each readiness callback takes exactly one datagram.
  const plat::net::DatagramSocket::Received received = socket->receive();
  if (received.platformError == kEagain || received.platformError == kEintr)
    return;  // nothing waiting
  if (received.platformError != 0) {
    report(received.platformError);
    return;
  }
  if (received.data.empty()) {
    report(kEmptyDatagram);
    return;
  }
  // Oversized datagrams are logged, dumped in hex to stdout and dropped, without reaching the
  // delegate or report.
  if (received.data.size() > kMaxDatagram) {
    Loger::warningAt(kFile, __LINE__, "recv more than 400 bytes(%li) from:%s port:%d",
                     static_cast<long>(received.data.size()), received.from.dotted().c_str(),
                     received.from.port);
    Loger::warningAt(kFile, __LINE__, "#### the recv data is:");
    for (const uint8_t byte : received.data) std::printf("%3x", byte);
    std::printf("\n");
    return;
  }
  deliver(received.data, received.from);
}

void simpleUDP::deliver(const plat::Bytes& datagram, const plat::net::SockAddrV4& from) {
  // Frames never span datagrams: take every whole one out, then drop the rest, so a damaged or
  // cut frame cannot swallow the datagrams after it.
  packer_.appendData(datagram);
  // Converted once and shared by every frame of this datagram.
  const plat::Bytes sender = from.toPlatformData();
  while (const std::optional<plat::Bytes> packet = packer_.unpack(true)) {
    if (packet->empty()) continue;
    // The delegate is fetched per frame, so one removed partway through stops getting the rest.
    if (const auto listener = delegate()) listener->onRecvData(*packet, sender);
  }
  packer_.clearCache();
}

std::optional<plat::Bytes> simpleUDP::getLocalAddress() {
  std::shared_ptr<plat::net::DatagramSocket> socket;
  {
    std::lock_guard lock(mutex_);
    socket = sock_;
  }
  // With no socket, or no known local address, the call logs and returns nothing.
  const std::optional<plat::net::SockAddrV4> local = socket ? socket->localAddress() : std::nullopt;
  if (!local) {
    plat::systemLog(
        stringWithFormat("sock = 0 or _cfSocket = nil  <simpleUDP: %p>", static_cast<void*>(this)));
    return std::nullopt;
  }
  plat::systemLog("----------------------");
  plat::systemLog(stringWithFormat("getLocalAddress:%s:%d", local->dotted().c_str(), local->port));
  plat::systemLog("======================");

  std::optional<plat::Bytes> result;
  std::string previous;
  for (const plat::net::Interface& entry : plat::net::listInterfaces()) {
    // Only the first of consecutive entries with the same name is looked at; the list en0, en0,
    // en1 checks en0 once, then en1.
    if (entry.name == previous) continue;
    previous = entry.name;
    if (!entry.up) continue;
    plat::systemLog(stringWithFormat(
        "ifname:%s  ipname:%s  ip:%ld  port:%d", entry.name.c_str(), entry.address.dotted().c_str(),
        static_cast<long>(entry.address.addrNetOrder), entry.address.port));
    // Loopback is never reported as the local address.
    if (entry.address.dotted() == "127.0.0.1") continue;
    // Keeps the socket's local port and swaps in the interface's address.
    plat::net::SockAddrV4 own = *local;
    own.addrNetOrder = entry.address.addrNetOrder;
    result = own.toPlatformData();  // the last such interface wins
  }
  return result;
}

}  // namespace jq
