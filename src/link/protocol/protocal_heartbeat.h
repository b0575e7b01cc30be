// protocal_heartbeat (type 3): the client's heartbeat, sent on both links, and the count of the
// server's answers since this client started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class heartbeat_event {
 public:
  virtual ~heartbeat_event() = default;
  // The number of answers received so far, this one included.
  virtual void onHeartBeat(int /*count*/) {}
};

class protocal_heartbeat : public jq_protocal {
 public:
  static constexpr int kType = 3;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP and over TCP with NeedAuth; nothing while the client has no JQ number.
  void HeartBeat(int32_t orgid, const std::string& uuid);

  std::shared_ptr<heartbeat_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<heartbeat_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<heartbeat_event> eventListener_;
  int answers_ = 0;
};

}  // namespace jq
