/*
 * Drives one TCP client socket through three states. connectTo creates the socket and resolves the
 * host on a detached thread, then posts the result back to the main run loop, where
 * connectResolved starts the connect. After that, socket callbacks arrive as onConnect and onData.
 * statu_ moves from kDisconnected to kConnecting to kConnected, and only closeSocket sets it back
 * to kDisconnected. attempt_ grows with each connect and each close, so a resolver answer posted
 * after a close or a newer connect is dropped. Every failure passes through onError, which logs it
 * and hands the code to the owner's jq_network_event.
 */
#include "link/jq_network.h"

#include <cstdio>

#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "link/Loger.h"
#include "link/StringFormat.h"
#include "link/dm.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/link/jq_network.cpp";
// The protocol value that the no-argument constructor stores in protocal_; this file reads it back
// only through protocal().
constexpr int kTcp = 6;
// Platform error numbers that onError handles by name; kNoSocket and kNoServer reach the owner
// without a log line.
constexpr int kEagain = 35;
constexpr int kEbadf = 9;
constexpr int kConnectionRefused = 61;
constexpr int kNoSocket = -8002;
constexpr int kNoServer = -8000;

}  // namespace

jq_network::jq_network() : jq_network(kTcp) {}

jq_network::jq_network(int protocal) : protocal_(protocal) {}

// The owner is not told, because closeSocket never calls onError; a resolver answer still in
// flight finds the weak pointer expired.
jq_network::~jq_network() { closeSocket(); }

std::string jq_network::description() const {
  return stringWithFormat("<jq_network: %p>", static_cast<const void*>(this));
}

// Returns true without making a new socket when the link is not disconnected or already holds one,
// so connectTo's own status check decides what happens next.
bool jq_network::createSocket() {
  if (statu_ != kDisconnected) {
    plat::systemLog("## error: create socket NOT in [kDisconnected] statu");
    return true;
  }
  if (sock_) {
    Loger::errAt(kFile, __LINE__, "## error: create socket but sock is exist.");
    return true;
  }
  // Events find the link through a weak reference: a closed link is gone, not dangling.
  const std::weak_ptr<jq_network> weak = weak_from_this();
  plat::net::StreamSocket::Callbacks callbacks;
  callbacks.onConnect = [weak](int platformError) {
    if (const auto self = weak.lock()) self->onConnect(platformError);
  };
  callbacks.onData = [weak](plat::ByteView data) {
    if (const auto self = weak.lock()) self->onData(data);
  };
  // Writability is only logged; writeData does not wait on this callback.
  callbacks.onWritable = [] { plat::systemLog("kCFSocketWriteCallBack"); };

  int error = 0;
  sock_ = plat::net::StreamSocket::create(std::move(callbacks),
                                          plat::AppContext::current().mainRunLoop(),
                                          plat::RunLoop::Mode::Common, &error);
  if (sock_) return true;
  const std::string text = plat::net::platformStrerror(error);
  plat::systemLog(stringWithFormat("socket create error:%d - %s", error, text.c_str()));
  plat::systemLog(stringWithFormat("NSError:Error Domain=NSPOSIXErrorDomain Code=%d \"%s\"", error,
                                   text.c_str()));
  Loger::errAt(kFile, __LINE__, "sock create error!");
  // The error is posted rather than reported inline, so the owner hears of it on a later run-loop
  // turn, after connectTo has returned.
  plat::AppContext::current().mainRunLoop().post([weak, error] {
    if (const auto self = weak.lock()) self->onError(error);
  });
  return false;
}

void jq_network::connectTo(const std::string& host, int port) {
  if (!createSocket()) return;
  // With an empty host, the socket made above is kept but never connected and the login flag is
  // cleared; no onError reaches the owner.
  if (host.empty()) {
    Loger::warningAt(kFile, __LINE__, "connect to address is nil!");
    dm::getInstance()->isLogin = false;
    return;
  }
  if (statu_ != kDisconnected) {
    Loger::errAt(kFile, __LINE__, "## error: Connect to server NOT in [kDisconnected] statu");
    return;
  }
  statu_ = kConnecting;
  // Each connect gets a fresh attempt number; connectResolved compares it with attempt_ to drop
  // answers from an earlier connect or from one closed meanwhile.
  const uint64_t attempt = ++attempt_;
  const std::weak_ptr<jq_network> weak = weak_from_this();
  // Resolution blocks, so it runs on a detached thread; only the weak pointer and copied values
  // cross threads, and the answer goes back to the main run loop.
  plat::Thread::detach("jq_network connect", [weak, attempt, host, port] {
    plat::systemLog(stringWithFormat("connectTo:%s:%d", host.c_str(), port));
    std::optional<std::string> address = getIpAddressForHost(host);
    plat::AppContext::current().mainRunLoop().post([weak, attempt, host, port, address] {
      if (const auto self = weak.lock()) self->connectResolved(attempt, host, port, address);
    });
  });
}

void jq_network::connectResolved(uint64_t attempt, const std::string& host, int port,
                                 const std::optional<std::string>& address) {
  if (attempt != attempt_ || statu_ != kConnecting || !sock_) return;  // closed meanwhile
  // An unresolved host leaves serverAddress_ empty; resolved text is stored even before fromDotted
  // checks it.
  serverAddress_ = address.value_or("");
  serverPort_ = port;
  // Both nullopt from resolution and text that fromDotted cannot parse end in kUnresolved.
  const auto target = address
                          ? plat::net::SockAddrV4::fromDotted(*address, static_cast<uint16_t>(port))
                          : std::nullopt;
  if (!target) {
    Loger::errAt(kFile, __LINE__, "cannot resolv address.");
    onError(kUnresolved);
    return;
  }
  plat::systemLog(
      stringWithFormat("getIpAddressForHost(%s) :%s", description().c_str(), address->c_str()));
  // A nonzero return is an immediate failure; otherwise the outcome arrives later through the
  // onConnect callback.
  const int error = sock_->connect(*target);
  if (error != 0) {
    Loger::errAt(kFile, __LINE__, "connect to %s:%d retval:%d error:%d - %s", host.c_str(), port,
                 -1, error, plat::net::platformStrerror(error).c_str());
    onError(error);
  }
}

std::optional<std::string> jq_network::getIpAddressForHost(const std::string& host) {
  if (host.empty()) return std::string();
  std::string errorText;
  std::optional<std::string> address = plat::net::resolveIPv4(host, &errorText);
  if (!address) {
    Loger::errAt(kFile, __LINE__, "unresolv host: %s", host.c_str());
    // The resolver's error text goes to stderr, not through Loger.
    std::fprintf(stderr, "resolv: %s\n", errorText.c_str());
  }
  return address;
}

void jq_network::onConnect(int platformError) {
  const auto socket = sock_;  // the owner may close the link from its callback
  if (platformError == kEbadf) {
    Loger::errAt(kFile, __LINE__, "connect error - EBADF");
  } else if (platformError != 0) {
    Loger::errAt(kFile, __LINE__, "connect error! error:%ld -- %s",
                 static_cast<long>(platformError),
                 plat::net::platformStrerror(platformError).c_str());
    onError(platformError);
  } else {
    plat::systemLog("connect success!");
    // onConnected sets statu_ to kConnected before notifying, so a writeData made from the owner's
    // callback passes its status check.
    onConnected();
  }
}

void jq_network::onData(plat::ByteView data) {
  const auto socket = sock_;  // the owner may close the link from its callback
  // With no listener, incoming bytes are discarded.
  const auto listener = event();
  if (!listener) return;
  // A dead connection left at status 2 would swallow every later packet.
  if (data.empty()) {
    listener->onDisconnected();
    return;
  }
  // Bytes are passed on as they arrive, with no framing, so chunk boundaries follow the socket
  // rather than the packets.
  listener->onRecvData(data.data(), static_cast<int32_t>(data.size()));
}

void jq_network::onConnected() {
  statu_ = kConnected;
  if (const auto listener = event()) listener->onConnected();
}

int jq_network::writeData(const uint8_t* data, int32_t length) {
  if (statu_ != kConnected) {
    Loger::errAt(kFile, __LINE__, "## error: writeData NOT in [kConnected] statu");
    return 0;
  }
  // A strong reference keeps this object alive if onError below leads the owner to drop it.
  const auto keep = shared_from_this();
  const int native = sock_ ? sock_->native() : -1;
  if (native < 0) {  // descriptor 0 is a socket when standard input was closed
    Loger::errAt(kFile, __LINE__, "## error: CFSocketGetNative is:%d", native);
    onError(native);
    return 0;
  }
  // An empty write counts as success and sends nothing.
  if (length < 1) return 1;
  // The socket waits for room in its buffer; a rest it could not send is an error, never dropped.
  const auto result = sock_->send({data, static_cast<size_t>(length)});
  // send reports one error code for the whole buffer; 0 means every byte went out.
  if (result.platformError == 0) return 1;
  Loger::errAt(kFile, __LINE__, "## error: send data error:%d - %s", result.platformError,
               plat::net::platformStrerror(result.platformError).c_str());
  onError(result.platformError);
  return 0;
}

void jq_network::onError(int code) {
  // Fetched once up front; if the listener is already gone, the code is only logged.
  const auto listener = event();
  switch (code) {
    // EAGAIN returns early: it is logged but never reaches the owner.
    case kEagain:
      plat::systemLog("EAGAIN");
      return;
    case kConnectionRefused:
      plat::systemLog("Connection Refused! retry later.");
      // A refused connection is closed before the owner hears of it, so statu_ is kDisconnected
      // and sock_ empty by the time the owner's onError runs, and connectTo can start again from
      // there.
      closeSocket();
      break;
    case kNoSocket:
    case kNoServer:
      break;
    case kUnresolved:
      plat::systemLog("域名无法解析");
      break;
    default:
      Loger::errAt(kFile, __LINE__, "onError:[%d] -- %s", code,
                   plat::net::platformStrerror(code).c_str());
      break;
  }
  if (listener) listener->onError(code);
}

void jq_network::closeSocket() {
  plat::systemLog("jq_network -- closeSeocet:" + description());
  // Increasing attempt_ first makes any pending connectResolved ignore its result.
  ++attempt_;
  // The socket is moved out before invalidate, so anything reached from here already sees sock_
  // empty.
  const auto socket = std::move(sock_);
  if (socket) socket->invalidate();
  // Closing an already closed link still drops the socket and counts as an attempt, but only logs.
  if (statu_ == kDisconnected) {
    plat::systemLog("## error: Disconnect  in [kDisconnected] statu");
    return;
  }
  statu_ = kDisconnected;
}

}  // namespace jq
