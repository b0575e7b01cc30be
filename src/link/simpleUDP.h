// simpleUDP: the client's datagram link to its login server, one packet frame per datagram. The
// socket opens on the first send once the login server is known, or by connectServer. Results:
// connectServer answers 0 or the error code it reported; writeDataTo the bytes the system sent,
// -1 when the system refused, 0 when nothing was sent. The delegate hears every packet and
// error on the main run loop, whichever thread sent.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/Bytes.h"
#include "link/JqPackager.h"
#include "net/DatagramSocket.h"
#include "net/NetAddress.h"

namespace jq {

class simpleUDP_delegate {
 public:
  virtual ~simpleUDP_delegate() = default;
  // A decrypted packet and the sender's address in the phone's 16-byte form.
  virtual void onRecvData(const plat::Bytes& /*data*/, const plat::Bytes& /*from*/) {}
  virtual void onConnected() {}
  virtual void onError(int /*code*/) {}
};

class simpleUDP {
 public:
  static constexpr int kUnresolved = -8001;
  static constexpr int kNoSocket = -8002;
  static constexpr int kEmptyDatagram = 32;
  // The server keeps what it sends over UDP within this size.
  static constexpr size_t kMaxDatagram = 400;

  // Makes the whole process ignore SIGPIPE.
  simpleUDP();
  simpleUDP(const simpleUDP&) = delete;
  simpleUDP& operator=(const simpleUDP&) = delete;

  // Opens the socket when there is none and aims the link at host:port.
  [[nodiscard]] int connectServer(const std::string& host, int port);
  // `to` in the phone's 16-byte form, or nullopt for the server. Any thread.
  [[nodiscard]] long writeDataTo(const std::optional<plat::Bytes>& to, const uint8_t* data,
                                 int32_t length);
  // Always clears dm.isLogin; returns 0.
  int closeSocket();
  // The socket's address with the device's own IPv4 address in it (phone form); nullopt without
  // a socket or when only the loopback is up.
  [[nodiscard]] std::optional<plat::Bytes> getLocalAddress();

  std::shared_ptr<simpleUDP_delegate> delegate() const;
  void setDelegate(std::weak_ptr<simpleUDP_delegate> delegate);
  std::string serverAddress() const;
  int serverPort() const;

 private:
  // Main loop: reads the one datagram waiting.
  void readData();
  void deliver(const plat::Bytes& datagram, const plat::net::SockAddrV4& from);
  // Logs and tells the delegate, on the main loop; returns the code.
  int report(int code);

  mutable std::mutex mutex_;
  std::shared_ptr<plat::net::DatagramSocket> sock_;
  plat::net::SockAddrV4 svrAddr_;
  std::weak_ptr<simpleUDP_delegate> delegate_;
  std::string serverAddress_;
  int serverPort_ = 0;
  // Touched on the main loop only (reads); pack() is thread-safe.
  JqPackager packer_;
};

}  // namespace jq
