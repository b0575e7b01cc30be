// protocol_Synchronization (type 200): the server's notice that some data changed and should be
// fetched again; its five values go to the delegate.
#pragma once

#include <memory>
#include <string>

#include "link/jq_protocal.h"

namespace jq {

class SynchronizationDelegate {
 public:
  virtual ~SynchronizationDelegate() = default;
  virtual void onGetSynchronizationWithMaintype(int /*maintype*/, int /*protocol*/,
                                                int /*SubProtocol*/, int /*Ex*/,
                                                const std::string& /*name*/) {}
};

class protocol_Synchronization : public jq_protocal {
 public:
  static constexpr int kType = 200;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  std::shared_ptr<SynchronizationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SynchronizationDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::weak_ptr<SynchronizationDelegate> delegate_;
};

}  // namespace jq
