// protocal_stoken (type 24): hands the device's push token to the server for an organisation;
// the server answers with one result byte (its answer has no sender field).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class stoken_event {
 public:
  virtual ~stoken_event() = default;
  virtual void onGetStoken(int /*result*/) {}
};

class protocal_stoken : public jq_protocal {
 public:
  static constexpr int kType = 24;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP and over TCP with NeedAuth.
  void getStoken(const std::string& token, int32_t Orgid);

  std::shared_ptr<stoken_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<stoken_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<stoken_event> eventListener_;
};

}  // namespace jq
