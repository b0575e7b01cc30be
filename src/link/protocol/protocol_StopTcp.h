// protocol_StopTcp (type 28): asks the server to let the idle TCP link go; the server's answer
// (one value byte, no sender) goes to the delegate, normally the TCP link itself.
#pragma once

#include <memory>

#include "link/jq_protocal.h"

namespace jq {

class StopTcpDelegate {
 public:
  virtual ~StopTcpDelegate() = default;
  virtual void onGetstopTcp(int /*value*/) {}
};

class protocol_StopTcp : public jq_protocal {
 public:
  static constexpr int kType = 28;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  // Over TCP with NeedAuth.
  void stopTcp();

  std::shared_ptr<StopTcpDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<StopTcpDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<StopTcpDelegate> delegate_;
};

}  // namespace jq
