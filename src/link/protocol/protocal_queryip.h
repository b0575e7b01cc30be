// protocal_queryip (type 2): asks the server for the client's own public address and port.
// parse() claims an answer only when it holds its whole address text.
#pragma once

#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class queryip_event {
 public:
  virtual ~queryip_event() = default;
  virtual void onGetIP(const std::string& /*address*/, int /*port*/) {}
};

class protocal_queryip : public jq_protocal {
 public:
  static constexpr int kType = 2;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP.
  void QueryIp();

  std::shared_ptr<queryip_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<queryip_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<queryip_event> eventListener_;
};

}  // namespace jq
