// protocal_offlinemsg (type 34): a message that waited on the server while the client was away.
// Only a message with text reaches the listener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class offlinemsg_event {
 public:
  virtual ~offlinemsg_event() = default;
  virtual void onGetOffFromJqid(int32_t /*jqid*/, double /*DateTime*/, int32_t /*TxtId*/,
                                const std::string& /*Message*/) {}
};

class protocal_offlinemsg : public jq_protocal {
 public:
  static constexpr int kType = 34;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  std::shared_ptr<offlinemsg_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<offlinemsg_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<offlinemsg_event> eventListener_;
};

}  // namespace jq
