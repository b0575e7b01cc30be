/*
 * Watches the link from outside. start registers this object as a weak listener with four protocol
 * objects and sends the login-server lookup. The answer posts startHeartbeat to the next main-loop
 * pass, which beats once and then on a repeating timer. Every callback only prints a line through
 * say. A shared_ptr must own the object before start: otherwise weak_from_this is empty, and the
 * listeners and posted work have nothing to lock.
 */
#include "app/LinkDriver.h"

#include "app/SavedSession.h"
#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "link/core.h"
#include "link/dm.h"

namespace jq {

// Seeding from dm means noticeFileServer reports only changes made after construction, not the
// value already present.
LinkDriver::LinkDriver(std::ostream& out) : out_(out) {
  const auto state = dm::getInstance();
  ftpip_ = state->ftpip;
  ftpprot_ = state->ftpprot;
}

LinkDriver::~LinkDriver() {
  // Stops the repeating timer. Its callback holds only a weak pointer, so a beat that was already
  // queued finds no object.
  if (heartbeat_) heartbeat_->invalidate();
}

void LinkDriver::start() {
  const auto links = core::getInstance();
  const auto self = weak_from_this();
  links->getProtocal<protocal_loginserver>()->setEventListener(self);
  links->getProtocal<protocal_heartbeat>()->setEventListener(self);
  links->getProtocal<protocol_requireLogin>()->setDelegate(self);
  links->getProtocal<protocol_Synchronization>()->setDelegate(self);

  const auto state = dm::getInstance();
  say("asking " + state->mainServerIp().value_or("") + ":" +
      std::to_string(state->mainServerPort()) + " for the login server");
  links->getProtocal<protocal_loginserver>()->QueryLoginServerInfo();
}

void LinkDriver::noticeFileServer() {
  const auto state = dm::getInstance();
  // Both fields are optionals, so a change from none to a value also counts as new.
  if (state->ftpip == ftpip_ && state->ftpprot == ftpprot_) return;
  ftpip_ = state->ftpip;
  ftpprot_ = state->ftpprot;
  say("file server " + ftpip_.value_or("(none)") + ":" + ftpprot_.value_or("(none)"));
}

void LinkDriver::onGetLoginServer(const std::string& host, int port) {
  say("login server " + host + ":" + std::to_string(port));
  // The answer arrives inside the receive of the TCP link that it has just closed; the first
  // beat, which opens a new connection, waits for the next pass.
  plat::RunLoop::main().post([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->startHeartbeat();
  });
}

void LinkDriver::serverErrId(int code) { say("link error " + std::to_string(code)); }

void LinkDriver::onHeartBeat(int count) {
  say("heartbeat answered (" + std::to_string(count) + ")");
}

void LinkDriver::onRequireLogin(const RequireLoginArg& arg) {
  say("server requires login (kind " + std::to_string(arg.type) + ")");
}

void LinkDriver::onGetSynchronizationWithMaintype(int maintype, int protocol, int SubProtocol,
                                                  int Ex, const std::string& name) {
  say("sync notice maintype=" + std::to_string(maintype) + " protocol=" + std::to_string(protocol) +
      " SubProtocol=" + std::to_string(SubProtocol) + " Ex=" + std::to_string(Ex) +
      " name=" + name);
}

void LinkDriver::startHeartbeat() {
  // A second login-server answer would otherwise leave two repeating timers beating.
  if (heartbeat_) heartbeat_->invalidate();
  beat();
  heartbeat_ =
      plat::Timer::scheduled(kHeartbeatInterval, true, [weak = weak_from_this()](plat::Timer&) {
        if (const auto self = weak.lock()) self->beat();
      });
}

void LinkDriver::beat() {
  // The session is read anew on each beat, so the beat follows the current defaults. deviceId
  // stores a fresh id when none is saved.
  SavedSession session(plat::AppContext::current().userDefaults());
  say("heartbeat of JQ " + std::to_string(dm::getInstance()->jqid) +
      " on UDP, and on TCP once the link has logged in as " + session.accountNumber());
  core::getInstance()->getProtocal<protocal_heartbeat>()->HeartBeat(session.orgid(),
                                                                    session.deviceId());
}

void LinkDriver::say(const std::string& text) { out_ << "jqclient: " << text << std::endl; }

}  // namespace jq
