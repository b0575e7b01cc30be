// protocal_registersendtel (type 38): the older phone registration. The request goes out before
// the client has a JQ number, so it has no sender field; the answer gives the new JQ number and
// a text from the server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class registersendtel_event {
 public:
  virtual ~registersendtel_event() = default;
  virtual void onGetJqid(int32_t /*jqid*/, const std::string& /*SmsTel*/) {}
};

class protocal_registersendtel : public jq_protocal {
 public:
  static constexpr int kType = 38;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP.
  void getRegisterPlatform(int platform, const std::string& Version, const std::string& PlatFormVer,
                           const std::string& Tel);

  std::shared_ptr<registersendtel_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<registersendtel_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<registersendtel_event> eventListener_;
};

}  // namespace jq
