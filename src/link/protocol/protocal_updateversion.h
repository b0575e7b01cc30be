// protocal_updateversion (type 30): asks whether a newer client exists. A non-zero result comes
// with the new version, its remarks and where to fetch it; a zero one with none of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class updateversion_event {
 public:
  virtual ~updateversion_event() = default;
  // The three texts are empty when the result is 0.
  virtual void onGetResulte(int /*result*/, const std::string& /*Nerversion*/,
                            const std::string& /*Remarks*/, const std::string& /*Spath*/) {}
};

class protocal_updateversion : public jq_protocal {
 public:
  static constexpr int kType = 30;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP, with the running version (dm.Version).
  void getUpdateVersion(int value);

  std::shared_ptr<updateversion_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<updateversion_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<updateversion_event> eventListener_;
};

}  // namespace jq
