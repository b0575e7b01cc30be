// Offers arbitrary packets to the network core's dispatch, as either link hands them over:
// every registered protocol object's parser sees any bytes after a type byte it may claim.
// 102 and 25 stay out: their parsers aim the links at a server (name lookup, connections).
//
// Input: the first byte is the type when it is one of the others, else it picks one by rank;
// the remaining bytes follow it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzContext.h"
#include "foundation/Bytes.h"
#include "link/core.h"
#include "link/protocol/protocal_connectcp.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocal_queryip.h"
#include "link/protocol/protocol_StopTcp.h"
#include "link/protocol/protocol_Synchronization.h"
#include "link/protocol/protocol_requireLogin.h"

namespace {

// Hears every callback, so the parsers run to their end.
struct Listener : jq::heartbeat_event,
                  jq::queryip_event,
                  jq::RequireLoginDelegate,
                  jq::SynchronizationDelegate,
                  jq::StopTcpDelegate {};

// One client for the whole run.
class Client {
 public:
  Client() : links_(jq::core::getInstance()) {
    links_->getProtocal<jq::protocal_heartbeat>()->setEventListener(listener_);
    links_->getProtocal<jq::protocal_queryip>()->setEventListener(listener_);
    links_->getProtocal<jq::protocol_requireLogin>()->setDelegate(listener_);
    links_->getProtocal<jq::protocol_Synchronization>()->setDelegate(listener_);
    links_->getProtocal<jq::protocol_StopTcp>()->setDelegate(listener_);
    for (const auto& protocal : links_->protocals()) {
      const int type = protocal->type();
      if (type != jq::protocal_loginserver::kType && type != jq::protocal_connectcp::kType) {
        types_.push_back(static_cast<uint8_t>(type));
      }
    }
  }

  uint8_t typeFor(uint8_t chooser) const {
    for (const uint8_t type : types_) {
      if (type == chooser) return type;
    }
    return types_[chooser % types_.size()];
  }

  int dispatch(const plat::Bytes& packet) {
    return links_->parseMsg(packet.data(), static_cast<int32_t>(packet.size()));
  }

 private:
  jqfuzz::FuzzContext context_;
  std::shared_ptr<jq::core> links_;
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::vector<uint8_t> types_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Client client;
  plat::Bytes packet(data, data + size);
  packet[0] = client.typeFor(data[0]);
  (void)client.dispatch(packet);
  return 0;
}
