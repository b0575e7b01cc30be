// protocol_requireLogin (type 45): the server's demand that the client log in again (one kind
// byte, no sender). Only a delegate set on this object hears it.
#pragma once

#include <memory>

#include "link/jq_protocal.h"
#include "link/protocol/RequireLoginArg.h"

namespace jq {

class RequireLoginDelegate {
 public:
  virtual ~RequireLoginDelegate() = default;
  virtual void onRequireLogin(const RequireLoginArg& /*arg*/) {}
};

class protocol_requireLogin : public jq_protocal {
 public:
  static constexpr int kType = 45;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  std::shared_ptr<RequireLoginDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RequireLoginDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::weak_ptr<RequireLoginDelegate> delegate_;
};

}  // namespace jq
