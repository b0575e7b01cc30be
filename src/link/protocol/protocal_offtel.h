// protocal_offtel (type 37): the notice of a call that reached the client while it was away,
// with the caller's number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class offtel_event {
 public:
  virtual ~offtel_event() = default;
  virtual void onGetOffTel(const std::string& /*tel*/, int32_t /*fromJqid*/, double /*dateTime*/) {}
};

class protocal_offtel : public jq_protocal {
 public:
  static constexpr int kType = 37;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  std::shared_ptr<offtel_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<offtel_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<offtel_event> eventListener_;
};

}  // namespace jq
