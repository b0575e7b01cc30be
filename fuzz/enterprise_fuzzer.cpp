// Offers arbitrary enterprise packets (type 87, any sub-type and body) to its protocol object,
// with listeners of all three kinds, so each body reader runs to its end.
//
// Input: the first byte is the sub-type, the rest the body after it; the header is fixed.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzContext.h"
#include "foundation/Bytes.h"
#include "link/core.h"
#include "link/protocol/protocol_enterpriseTeam.h"

namespace {

struct Listener : jq::EnterpriseTeamDelegate {};
struct OtherListener : jq::EnterpriseTeamDelegate {};

// One client for the whole run.
class Client {
 public:
  Client() : team_(jq::core::getInstance()->getProtocal<jq::protocol_enterpriseTeam>()) {
    team_->setDelegate(listener_);
    team_->addDelegate(other_);
    team_->setPersonChangeDelegate(changes_);
  }

  void offer(const plat::Bytes& packet) {
    (void)team_->parse(packet.data(), static_cast<int32_t>(packet.size()));
  }

 private:
  jqfuzz::FuzzContext context_;
  std::shared_ptr<jq::protocol_enterpriseTeam> team_;
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::shared_ptr<OtherListener> other_ = std::make_shared<OtherListener>();
  std::shared_ptr<jq::EnterpriseTeamPersonChangeDelegate> changes_ =
      std::make_shared<jq::EnterpriseTeamPersonChangeDelegate>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Client client;
  plat::Bytes packet = {87, 0x11, 0x43, 0x0D, 0x00};
  packet.insert(packet.end(), data, data + size);
  client.offer(packet);
  return 0;
}
