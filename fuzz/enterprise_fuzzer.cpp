// Offers arbitrary enterprise packets (type 87, any sub-type and body) to its protocol object,
// with a listener that hears every callback, so each body reader runs to its end.
//
// Input: the first byte is the sub-type, the rest the body after it; the header is fixed.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "foundation/AppContext.h"
#include "foundation/Bytes.h"
#include "foundation/Clock.h"
#include "link/core.h"
#include "link/protocol/protocol_enterpriseTeam.h"

namespace {

struct Listener : jq::EnterpriseTeamDelegate {};
struct OtherListener : jq::EnterpriseTeamDelegate {};

class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jqfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~TemporaryHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

// One client for the whole run, on a manual clock so no timer fires behind the fuzzer's back.
class Client {
 public:
  Client()
      : context_({.home = home_.path(), .resources = {}, .clock = plat::Clock::makeManual(0)}),
        scope_(context_),
        team_(jq::core::getInstance()->getProtocal<jq::protocol_enterpriseTeam>()) {
    team_->setDelegate(listener_);
    team_->addDelegate(other_);
  }

  void offer(const plat::Bytes& packet) {
    (void)team_->parse(packet.data(), static_cast<int32_t>(packet.size()));
  }

 private:
  TemporaryHome home_;
  plat::AppContext context_;
  plat::AppContext::Scope scope_;
  std::shared_ptr<jq::protocol_enterpriseTeam> team_;
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::shared_ptr<OtherListener> other_ = std::make_shared<OtherListener>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Client client;
  plat::Bytes packet = {87, 0x11, 0x43, 0x0D, 0x00};
  packet.insert(packet.end(), data, data + size);
  client.offer(packet);
  return 0;
}
