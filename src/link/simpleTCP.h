// simpleTCP: the client's on-demand stream link to the messaging server. A send queues its packet
// and opens a connection when there is none (to the login server, or to the main server on port
// 4665 while none is known), with NeedAuth logging in with the saved account first; after 40
// idle seconds it asks the server to stop and closes on the answer. Everything runs on the main
// run loop: an entry point called on another thread hands itself over and returns at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/Bytes.h"
#include "foundation/Timer.h"
#include "link/JqPackager.h"
#include "link/jq_network.h"
#include "link/protocol/protocol_StopTcp.h"

namespace jq {

class simpleTCP_delegate {
 public:
  virtual ~simpleTCP_delegate() = default;
  virtual void onRecvData(const uint8_t* /*data*/, int32_t /*length*/) {}
  virtual void onConnected() {}
  virtual void onError(int /*code*/) {}
};

class simpleTCP : public jq_network_event,
                  public StopTcpDelegate,
                  public std::enable_shared_from_this<simpleTCP> {
 public:
  // Bit 0 of a send's flag: the connection it opens logs in before anything else goes out.
  static constexpr int kNeedAuth = 1;
  static constexpr int kMainServerPort = 4665;
  // Seconds without traffic after which the link asks the server to stop.
  static constexpr int kIdleSeconds = 40;

  simpleTCP() = default;
  ~simpleTCP() override;
  simpleTCP(const simpleTCP&) = delete;
  simpleTCP& operator=(const simpleTCP&) = delete;

  // Queues the packet and sends or connects. 1 when a connection already existed (or the call
  // was handed to the main loop), 0 when this call started a new one. The flag counts only
  // when this send opens the connection.
  int writeData(const uint8_t* data, int32_t length, int flag);
  // Drops the present connection and opens a new one; the queue and the flag stay. Returns 0.
  int connectServer(const std::string& host, int port);
  // The same, setting the flag of the new connection.
  int connectServer(const std::string& host, int port, int flag);
  // Frames and sends the whole queue when connected; otherwise it waits.
  void sendBufferedData();
  // Drops the connection and the queue and tells the server over UDP (packet 28). Returns 0.
  int closeSocket();
  // The status of the present connection (jq_network), 0 without one.
  int tcpStatus() const;

  std::shared_ptr<simpleTCP_delegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<simpleTCP_delegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& server() const noexcept { return server_; }
  int port() const noexcept { return port_; }
  // The send queue: whole plain packets, oldest first.
  const std::deque<plat::Bytes>& cachedData() const noexcept { return cachedData_; }

  // jq_network_event
  void onConnected() override;
  void onRecvData(const uint8_t* data, int32_t length) override;
  void onDisconnected() override;
  void onError(int code) override;

  // StopTcpDelegate: the server answered the stop request.
  void onGetstopTcp(int value) override;

 private:
  void StartTimer();
  void StopTimer();
  void onTimer();
  // While NeedAuth is set every packet is taken for the login answer; the others are dropped.
  void handleLoginAnswer(const plat::Bytes& packet);
  // Runs `call` on the main loop later (while the link lives).
  void handOver(std::function<void(simpleTCP&)> call);

  std::shared_ptr<jq_network> tcp_;
  std::string server_;
  int port_ = 0;
  int sendFlag_ = 0;
  std::weak_ptr<simpleTCP_delegate> delegate_;
  int32_t timeCount_ = 0;
  int32_t lastActionTime_ = 0;
  JqPackager packer_;
  std::deque<plat::Bytes> cachedData_;
  std::mutex timerMutex_;
  std::shared_ptr<plat::Timer> timer_;
};

}  // namespace jq
