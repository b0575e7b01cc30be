// protocal_nosmsregist (type 26): registers a phone number without the SMS check; the server
// answers with one result byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class event_nosmsregist {
 public:
  virtual ~event_nosmsregist() = default;
  virtual void onGetNoSmsRegist(int /*result*/) {}
};

class protocal_nosmsregist : public jq_protocal {
 public:
  static constexpr int kType = 26;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP.
  void getNoSmsRegist(int32_t value, const std::string& tel);

  std::shared_ptr<event_nosmsregist> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<event_nosmsregist> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<event_nosmsregist> eventListener_;
};

}  // namespace jq
