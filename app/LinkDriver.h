// LinkDriver: what jqclient does with the link until the application shell exists. It asks the
// main server for the login server (packet 102), then beats at once and every 20 seconds
// (packet 3), whose TCP half makes the link log in with the saved account first, and prints
// each answer, link error and push it sees. Everything goes through the link's protocol
// objects; this class only calls them and listens.
//
// The lookup service with its retries, the heartbeat service that counts unanswered beats and
// logs in again, and the login service proper come with the application shell later.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocol_Synchronization.h"
#include "link/protocol/protocol_requireLogin.h"

namespace plat {
class Timer;
}

namespace jq {

class LinkDriver : public loginserver_event,
                   public heartbeat_event,
                   public RequireLoginDelegate,
                   public SynchronizationDelegate,
                   public std::enable_shared_from_this<LinkDriver> {
 public:
  static constexpr double kHeartbeatInterval = 20.0;

  // Lines go to `out`, which must outlive the driver. The current context is the client's.
  explicit LinkDriver(std::ostream& out);
  ~LinkDriver() override;
  LinkDriver(const LinkDriver&) = delete;
  LinkDriver& operator=(const LinkDriver&) = delete;

  // Listens to packets 102, 3, 45 and 200 and sends the lookup to dm's main server.
  void start();
  // The file-server push (126) has no listener; it only changes dm. Called after each pass of
  // the main loop, this prints the file server when it changed.
  void noticeFileServer();

  // loginserver_event
  void onGetLoginServer(const std::string& host, int port) override;
  void serverErrId(int code) override;
  // heartbeat_event
  void onHeartBeat(int count) override;
  // RequireLoginDelegate
  void onRequireLogin(const RequireLoginArg& arg) override;
  // SynchronizationDelegate
  void onGetSynchronizationWithMaintype(int maintype, int protocol, int SubProtocol, int Ex,
                                        const std::string& name) override;

 private:
  void startHeartbeat();
  void beat();
  void say(const std::string& text);

  std::ostream& out_;
  std::shared_ptr<plat::Timer> heartbeat_;
  std::optional<std::string> ftpip_;
  std::optional<std::string> ftpprot_;
};

}  // namespace jq
