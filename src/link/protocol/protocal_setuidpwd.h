// protocal_setuidpwd (type 31): changes an account setting, the password (type 0) among them;
// the server answers with one result byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class setuidpwd_event {
 public:
  virtual ~setuidpwd_event() = default;
  virtual void onGetResult(int /*result*/) {}
};

class protocal_setuidpwd : public jq_protocal {
 public:
  static constexpr int kType = 31;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over UDP. The content (a password) is never logged.
  void getType(int settingType, const std::string& Content);

  std::shared_ptr<setuidpwd_event> eventListener() const { return eventListener_.lock(); }
  void setEventListener(std::weak_ptr<setuidpwd_event> listener) {
    eventListener_ = std::move(listener);
  }

 private:
  std::weak_ptr<setuidpwd_event> eventListener_;
};

}  // namespace jq
