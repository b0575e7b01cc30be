// protocal_loginserver (type 102): asks the main server which login server serves this client;
// the answer aims the UDP link there and closes the TCP link. It is also where the network core
// reports every link error (connectErrorID). parse() claims answers of at least 9 bytes.
#pragma once

#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class loginserver_event {
 public:
  virtual ~loginserver_event() = default;
  virtual void onGetLoginServer(const std::string& /*host*/, int /*port*/) {}
  // A link error: -8001, -8002, -3, 32 or a phone error number.
  virtual void serverErrId(int /*code*/) {}
};

class protocal_loginserver : public jq_protocal {
 public:
  static constexpr int kType = 102;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Opens a new TCP connection to the main server and sends the request on it (no login).
  void QueryLoginServerInfo();
  void connectErrorID(int code);

  std::shared_ptr<loginserver_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<loginserver_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<loginserver_event> eventListener_;
};

}  // namespace jq
