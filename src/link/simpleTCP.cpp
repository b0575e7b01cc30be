/*
 * Keeps one on-demand stream connection to the server and a queue of plain packets to send on it.
 * writeData queues a packet and either flushes the queue or opens a connection. onConnected then
 * either writes a login request first (NeedAuth) or flushes at once. While NeedAuth is set,
 * incoming frames go to handleLoginAnswer, which clears it and flushes on success; afterwards
 * frames go to the delegate. A one-second timer counts ticks against lastActionTime_ and, once the
 * link is idle, asks the server to stop; the answer closes everything. Public entry points re-post
 * themselves to the main run loop when called elsewhere.
 */
#include "link/simpleTCP.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "link/Loger.h"
#include "link/PacketHeader.h"
#include "link/StringFormat.h"
#include "link/TrafficCounter.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/link/simpleTCP.cpp";
// The phone login answer, which also ends a NeedAuth wait.
constexpr uint8_t kPhoneLoginAnswer = 8;

}  // namespace

// Invalidates the repeating timer; its callback holds only a weak reference, so it could never
// reach this object anyway.
simpleTCP::~simpleTCP() { StopTimer(); }

void simpleTCP::handOver(std::function<void(simpleTCP&)> call) {
  // The weak capture drops the call when the link is gone before the main loop runs it;
  // weak_from_this needs this object to be owned by a shared_ptr.
  plat::RunLoop::main().post([weak = weak_from_this(), call = std::move(call)] {
    if (const auto self = weak.lock()) call(*self);
  });
}

int simpleTCP::writeData(const uint8_t* data, int32_t length, int flag) {
  plat::Bytes packet;
  // A null pointer or non-positive length still queues an empty packet.
  if (data != nullptr && length > 0) packet.assign(data, data + length);
  // The bytes were copied into packet above, so the caller may free its buffer as soon as this
  // returns 1.
  if (!plat::RunLoop::isMainThread()) {
    handOver([packet = std::move(packet), flag](simpleTCP& self) {
      self.writeData(packet.data(), static_cast<int32_t>(packet.size()), flag);
    });
    return 1;
  }
  // Only the first send starts the timer and zeroes the counters; a running timer keeps its count.
  StartTimer();
  lastActionTime_ = timeCount_;
  // Counts the plain packet size, not the framed size that simpleUDP counts.
  TrafficCounter::sent(static_cast<int64_t>(packet.size()));
  cachedData_.push_back(std::move(packet));

  // A connection that is neither disconnected nor connected keeps the packet queued, and
  // onConnected flushes it later.
  if (tcp_ && tcp_->statu() != jq_network::kDisconnected) {
    if (tcp_->statu() == jq_network::kConnected) {
      sendBufferedData();
    } else {
      Loger::warningAt(kFile, __LINE__, "tcp is not connected:[%d]", tcp_->statu());
    }
    return 1;
  }
  // The flag takes effect only here, where this send opens the connection.
  sendFlag_ = flag;
  const auto state = dm::getInstance();
  if (state->loginServer && !state->loginServer->empty()) {
    // The mask keeps the low 16 bits, so for example 70000 becomes 4464.
    connectServer(*state->loginServer, state->loginServerPort & 0xFFFF);
  } else {
    connectServer(state->mainServerIp().value_or(""), kMainServerPort);
  }
  return 0;
}

int simpleTCP::connectServer(const std::string& host, int port) {
  if (!plat::RunLoop::isMainThread()) {
    handOver([host, port](simpleTCP& self) { self.connectServer(host, port); });
    return 0;
  }
  plat::systemLog(stringWithFormat("connectServer:%s port:%d", host.c_str(), port));
  // The queue and sendFlag_ are left alone, so packets queued for the old connection go out on the
  // new one.
  tcp_.reset();
  server_ = host;
  port_ = port;
  tcp_ = std::make_shared<jq_network>();
  // The connection reports back through the jq_network_event overrides below.
  tcp_->setEvent(weak_from_this());
  tcp_->connectTo(host, port);
  return 0;
}

int simpleTCP::connectServer(const std::string& host, int port, int flag) {
  if (!plat::RunLoop::isMainThread()) {
    handOver([host, port, flag](simpleTCP& self) { self.connectServer(host, port, flag); });
    return 0;
  }
  if (tcp_) plat::systemLog("tcp.class=" + tcp_->description());
  sendFlag_ = flag;
  return connectServer(host, port);
}

void simpleTCP::sendBufferedData() {
  if (!plat::RunLoop::isMainThread()) {
    handOver([](simpleTCP& self) { self.sendBufferedData(); });
    return;
  }
  lastActionTime_ = timeCount_;
  // Compared in the loop so that a write which replaces or resets tcp_ stops the flush.
  const auto connection = tcp_;
  // A failed write closes the link, which empties the queue: stop at once then.
  while (!cachedData_.empty() && tcp_ == connection && connection &&
         connection->statu() == jq_network::kConnected) {
    const plat::Bytes frame = packer_.pack(cachedData_.front());
    // Popped before the write, so a packet whose write fails is not retried.
    cachedData_.pop_front();
    if (frame.empty()) continue;  // too large to frame; logged by the packager
    if (!connection->writeData(frame.data(), static_cast<int32_t>(frame.size()))) break;
  }
}

int simpleTCP::closeSocket() {
  if (!plat::RunLoop::isMainThread()) {
    handOver([](simpleTCP& self) { self.closeSocket(); });
    return 0;
  }
  plat::systemLog("关闭tcp");
  StopTimer();
  // A header-only stop request, sent through the UDP link to its current server, because no
  // address is given.
  const plat::Bytes stop = PacketHeader::request(protocol_StopTcp::kType);
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stop.data(),
                                                static_cast<int32_t>(stop.size()));
  tcp_.reset();
  sendFlag_ = 0;
  // Anything still queued is dropped with the connection.
  cachedData_.clear();
  return 0;
}

int simpleTCP::tcpStatus() const { return tcp_ ? tcp_->statu() : jq_network::kDisconnected; }

void simpleTCP::onConnected() {
  plat::systemLog("onConnected");
  const auto connection = tcp_;
  if (!connection) return;
  // The login request is written straight to the connection, ahead of the queue. The queue waits
  // for handleLoginAnswer.
  if (sendFlag_ & kNeedAuth) {
    plat::systemLog("NeedAuth");
    const plat::Bytes frame = packer_.pack(AccountLoginRequest::fromLoginInfo());
    (void)connection->writeData(frame.data(), static_cast<int32_t>(frame.size()));
    lastActionTime_ = timeCount_;
  } else {
    plat::systemLog("send");
    sendBufferedData();
  }
  if (tcp_ != connection) return;  // a failed write closed the link
  // Drops receive bytes left over from an earlier connection, so unpacking starts on a frame
  // boundary.
  packer_.clearCache();
  if (const auto listener = delegate()) listener->onConnected();
}

void simpleTCP::onRecvData(const uint8_t* data, int32_t length) {
  packer_.appendData({data, static_cast<size_t>(std::max(length, 0))});
  // unpack returns nothing once no whole frame is left; the leftover bytes stay in the packager
  // for the next read.
  while (const std::optional<plat::Bytes> packet = packer_.unpack(true)) {
    if (packet->empty()) continue;  // a damaged frame
    // Checked for each frame, so frames after the login answer in the same read already go to the
    // delegate.
    if (sendFlag_ & kNeedAuth) {
      handleLoginAnswer(*packet);
    } else if (const auto listener = delegate()) {
      listener->onRecvData(packet->data(), static_cast<int32_t>(packet->size()));
    }
  }
  lastActionTime_ = timeCount_;
}

void simpleTCP::handleLoginAnswer(const plat::Bytes& packet) {
  std::string head;
  for (size_t i = 0; i < std::min<size_t>(packet.size(), 8); ++i) {
    // Logs at most the first 8 bytes in hex; %2x pads with a space, so 8 shows as " 8".
    head += stringWithFormat(i == 0 ? "%2x" : " %2x", packet[i]);
  }
  plat::systemLog("NeedAuth Result:" + head);
  // The result byte sits at 5 (phone login) or 6 (account login); shorter packets are no answer.
  if (packet[0] == kPhoneLoginAnswer && packet.size() >= 6) {
    // NeedAuth ends whatever the result. For example a result of 3 at index 5 leaves the queue
    // unsent until the next send or connect, while 0 flushes it.
    sendFlag_ &= ~kNeedAuth;
    if (packet[5] == 0) sendBufferedData();
  } else if (packet[0] == AccountLoginRequest::kType && packet.size() >= 7 &&
             packet[5] == AccountLoginRequest::kSubType) {
    sendFlag_ &= ~kNeedAuth;
    if (packet[6] == 0) sendBufferedData();
  }
}

void simpleTCP::onDisconnected() {
  plat::systemLog("simpleTCP onDisconnected.");
  closeSocket();
}

void simpleTCP::onError(int code) {
  plat::systemLog(stringWithFormat("onError:%d", code));
  // The delegate is told before closeSocket clears the queue and connection.
  if (const auto listener = delegate()) listener->onError(code);
  closeSocket();
}

void simpleTCP::onGetstopTcp(int /*value*/) {
  StopTimer();
  closeSocket();
}

void simpleTCP::StartTimer() {
  std::lock_guard lock(timerMutex_);
  if (timer_) return;
  timeCount_ = 0;
  lastActionTime_ = 0;
  // Repeats every second on the main run loop; each tick runs onTimer.
  timer_ = plat::Timer::scheduled(
      1.0, true,
      [weak = weak_from_this()](plat::Timer&) {
        if (const auto self = weak.lock()) self->onTimer();
      },
      plat::AppContext::current().mainRunLoop(), plat::RunLoop::Mode::Default);
}

void simpleTCP::StopTimer() {
  std::lock_guard lock(timerMutex_);
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void simpleTCP::onTimer() {
  ++timeCount_;
  // Idle means more than kIdleSeconds ticks since the last action. With lastActionTime_ at 10,
  // tick 50 gives 40 and returns; tick 51 asks to stop.
  if (timeCount_ - lastActionTime_ <= kIdleSeconds) return;
  // The stop request is traffic too: while the server stays silent it goes again 41 s later.
  if (const auto stop = core::getInstance()->getProtocal<protocol_StopTcp>()) {
    // Registering here routes the server's answer to onGetstopTcp, which closes the link.
    stop->setDelegate(weak_from_this());
    stop->stopTcp();
  }
}

}  // namespace jq
