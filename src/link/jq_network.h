// jq_network: the stream-socket client under the TCP link. It resolves the server name on a
// thread of its own, then connects and delivers every socket event on the main run loop, and
// reports four events to its owner. It knows nothing of frames. writeData returns 1 when every
// byte went out, 0 on failure (the failure also reaches the owner as onError).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Bytes.h"
#include "net/StreamSocket.h"

namespace jq {

class jq_network_event {
 public:
  virtual ~jq_network_event() = default;
  virtual void onConnected() = 0;
  virtual void onRecvData(const uint8_t* data, int32_t length) = 0;
  // The peer ended the stream.
  virtual void onDisconnected() = 0;
  // A phone error number, or -3 when the server name does not resolve.
  virtual void onError(int code) = 0;
};

class jq_network : public std::enable_shared_from_this<jq_network> {
 public:
  static constexpr int kDisconnected = 0;
  static constexpr int kConnecting = 1;
  static constexpr int kConnected = 2;
  static constexpr int kUnresolved = -3;

  jq_network();
  explicit jq_network(int protocal);
  // Closes the link; the owner is not told.
  ~jq_network();
  jq_network(const jq_network&) = delete;
  jq_network& operator=(const jq_network&) = delete;

  void setEvent(std::weak_ptr<jq_network_event> event) { event_ = std::move(event); }

  // Main thread. Starts an asynchronous connect; the outcome arrives as onConnected or onError.
  void connectTo(const std::string& host, int port);
  [[nodiscard]] int writeData(const uint8_t* data, int32_t length);
  void closeSocket();

  // The host's first IPv4 address as dotted text; "" for an empty host; nullopt (logged) when
  // the name does not resolve. Blocks while resolving.
  [[nodiscard]] static std::optional<std::string> getIpAddressForHost(const std::string& host);

  int statu() const noexcept { return statu_.load(); }
  const std::string& serverAddress() const noexcept { return serverAddress_; }
  int serverPort() const noexcept { return serverPort_; }
  int protocal() const noexcept { return protocal_; }
  // "<jq_network: address>", as log lines name a link.
  std::string description() const;

 private:
  // False when no socket could be made (the error is then on its way to the owner).
  bool createSocket();
  // Main loop, once the connecting thread has resolved the host of connect attempt `attempt`.
  void connectResolved(uint64_t attempt, const std::string& host, int port,
                       const std::optional<std::string>& address);
  void onConnect(int platformError);
  void onData(plat::ByteView data);
  void onConnected();
  void onError(int code);
  std::shared_ptr<jq_network_event> event() const { return event_.lock(); }

  std::shared_ptr<plat::net::StreamSocket> sock_;
  std::string serverAddress_;
  int serverPort_ = 0;
  std::atomic<int> statu_{kDisconnected};
  const int protocal_;
  std::weak_ptr<jq_network_event> event_;
  // Tells a late answer of the resolver from the one of the present attempt.
  uint64_t attempt_ = 0;
};

}  // namespace jq
