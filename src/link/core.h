// core: the network core of one client. It owns the UDP and the TCP link, is the delegate of
// both, and keeps one protocol object per packet type in a fixed order, which is the order in
// which every received packet is offered until one claims it. getProtocal answers nullptr for
// a type nobody registered; parseMsg answers the claiming object's result, 0 when none claimed.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/Bytes.h"
#include "link/jq_protocal.h"
#include "link/simpleTCP.h"
#include "link/simpleUDP.h"

namespace jq {

class core : public simpleUDP_delegate,
             public simpleTCP_delegate,
             public std::enable_shared_from_this<core> {
 public:
  // The current client's core, made on first use.
  static std::shared_ptr<core> getInstance();

  core();
  core(const core&) = delete;
  core& operator=(const core&) = delete;

  // The first registered object of the type.
  std::shared_ptr<jq_protocal> getProtocal(int type) const;
  // The object registered for T::kType as a T; nullptr while only a stand-in holds the place.
  template <class T>
  std::shared_ptr<T> getProtocal() const {
    return std::dynamic_pointer_cast<T>(getProtocal(T::kType));
  }
  int parseMsg(const uint8_t* data, int32_t length);

  const std::shared_ptr<simpleUDP>& udp() const noexcept { return udp_; }
  const std::shared_ptr<simpleTCP>& tcp() const noexcept { return tcp_; }
  const std::vector<std::shared_ptr<jq_protocal>>& protocals() const noexcept { return protocals_; }

  // simpleUDP_delegate
  void onRecvData(const plat::Bytes& data, const plat::Bytes& from) override;
  // simpleTCP_delegate
  void onRecvData(const uint8_t* data, int32_t length) override;
  // Both links: every error goes to the login-server lookup and ends the login.
  void onError(int code) override;

 private:
  // Counts and dispatches one received packet.
  void received(const uint8_t* data, int32_t length);

  std::vector<std::shared_ptr<jq_protocal>> protocals_;
  std::shared_ptr<simpleUDP> udp_;
  std::shared_ptr<simpleTCP> tcp_;
  std::recursive_mutex dispatchMutex_;
  std::once_flag delegateOnce_;
};

}  // namespace jq
