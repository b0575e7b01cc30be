/*
 * Builds the table of protocol objects once per core and routes everything the two links deliver.
 * getInstance fetches the client's core and, on its first call, registers the core as delegate of
 * the UDP and TCP links. Each received packet, from either link, is first added to the
 * received-traffic total and then offered to the table in order; parseMsg stops at the first
 * object whose parse returns a positive result. Link errors are handed to the login-server object
 * and clear dm's login flag.
 */
#include "link/core.h"

#include <string>

#include "foundation/AppContext.h"
#include "foundation/SystemLog.h"
#include "link/StringFormat.h"
#include "link/TrafficCounter.h"
#include "link/dm.h"
#include "link/protocol/PendingProtocal.h"
#include "link/protocol/protocal_connectcp.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocal_nosmsregist.h"
#include "link/protocol/protocal_offlinemsg.h"
#include "link/protocol/protocal_offlinestate.h"
#include "link/protocol/protocal_offtel.h"
#include "link/protocol/protocal_pushresponse.h"
#include "link/protocol/protocal_queryip.h"
#include "link/protocol/protocal_registersendtel.h"
#include "link/protocol/protocal_setuidpwd.h"
#include "link/protocol/protocal_stoken.h"
#include "link/protocol/protocal_updateversion.h"
#include "link/protocol/protocol_GetFtpAddress.h"
#include "link/protocol/protocol_StopTcp.h"
#include "link/protocol/protocol_enterpriseTeam.h"
#include "link/protocol/protocol_Synchronization.h"
#include "link/protocol/protocol_requireLogin.h"

namespace jq {
namespace {

// Wraps a type number in a PendingProtocal object for the table.
std::shared_ptr<jq_protocal> pending(int type) { return std::make_shared<PendingProtocal>(type); }

// The dispatch order. A type whose object is not written yet keeps its place with a stand-in
// (its class named beside it); the real object replaces it here, never elsewhere.
std::vector<std::shared_ptr<jq_protocal>> makeProtocals() {
  // Order decides ownership: a packet goes to the first entry whose parse answers > 0, and
  // getProtocal(type) returns the first entry of that type, so moving an entry can change which
  // object handles a packet.
  return {
      pending(1),   // protocal_regist
      pending(5),   // protocal_audio
      pending(14),  // protocal_chat (also claims 85)
      std::make_shared<protocal_heartbeat>(),
      std::make_shared<protocal_queryip>(),
      std::make_shared<protocal_loginserver>(),
      pending(15),  // protocal_serverrespond
      pending(16),  // protocal_customrespond
      pending(8),   // protocal_login
      pending(9),   // protocal_templogin
      pending(6),   // protocal_otherpeopip
      pending(10),  // protocal_changenum
      pending(7),   // protocal_loginreply
      pending(11),  // protocal_allnumstate
      pending(12),  // protocal_partnumstate
      pending(22),  // protocal_changestate
      pending(13),  // protocal_jqidtotel
      pending(40),  // protocal_voipcall
      pending(41),  // protocal_voipdeposit
      pending(43),  // protocal_voipmeoney
      pending(42),  // protocal_voipregister
      pending(19),  // protocal_audiopush
      std::make_shared<protocal_stoken>(),
      std::make_shared<protocal_nosmsregist>(),
      std::make_shared<protocal_pushresponse>(),
      std::make_shared<protocal_connectcp>(),
      std::make_shared<protocal_updateversion>(),
      std::make_shared<protocal_offlinemsg>(),
      std::make_shared<protocal_registersendtel>(),
      std::make_shared<protocal_offlinestate>(),
      std::make_shared<protocal_setuidpwd>(),
      pending(50),   // protocal_recommend
      pending(51),   // protocal_download
      pending(32),   // protocal_gettypejq
      pending(60),   // protocal_updatetel
      pending(61),   // protocal_downloadtel
      pending(63),   // protocal_editservertel
      pending(52),   // protocal_verification
      pending(53),   // protocal_verificationRegister
      std::make_shared<protocal_offtel>(),
      pending(64),   // protocal_telallcount
      pending(82),   // protocol_savebusinesscard
      pending(81),   // protocol_getbusinesscard
      pending(83),   // protocol_othermessage
      pending(91),   // protocol_saveteam
      pending(92),   // protocol_editteamuser
      pending(93),   // protocol_getteaminfo
      pending(94),   // protocol_getteamuserinfo
      pending(95),   // protocol_findteam
      pending(96),   // protocol_quitteam
      pending(97),   // protocol_roommsg
      pending(98),   // protocol_applyjoin
      pending(99),   // protocol_editroom
      pending(84),   // protocol_location
      pending(112),  // protocol_dismissroom
      pending(100),  // protocol_CardInfo
      std::make_shared<protocol_enterpriseTeam>(),
      pending(89),   // protocol_enterpriseMessage
      std::make_shared<protocol_requireLogin>(),
      pending(86),   // protocol_getImageChangeList
      pending(122),  // protocol_NoteBook
      pending(123),  // protocol_WorkLog
      pending(124),  // protocol_ProjectPlan
      pending(125),  // protocol_SomeThingNeedToDo
      pending(130),  // protocol_GetCompanyList
      std::make_shared<protocol_Synchronization>(),
      std::make_shared<protocol_StopTcp>(),
      std::make_shared<protocol_GetFtpAddress>(),
      pending(133),  // protocol_CompanyList
      pending(134),  // protocol_getCompanyListIcon
      pending(136),  // protocol_getHomepage
      pending(135),  // protocol_settingHomepage
      pending(141),  // protocol_getSomebodyInfo
      pending(143),  // protocol_tasteAccount
  };
}

}  // namespace

std::shared_ptr<core> core::getInstance() {
  const auto instance = plat::AppContext::current().singleton<core>();
  // The links hold their delegate weakly, which needs the core's own shared_ptr.
  std::call_once(instance->delegateOnce_, [&instance] {
    instance->udp_->setDelegate(instance);
    instance->tcp_->setDelegate(instance);
  });
  return instance;
}

core::core()
    : protocals_(makeProtocals()),
      udp_(std::make_shared<simpleUDP>()),
      tcp_(std::make_shared<simpleTCP>()) {
  // dm::getInstance may construct dm, whose constructor already loads, so the stored session is
  // then read twice; each load resets fileNumberCount and may roll the month counters.
  dm::getInstance()->load();
}

std::shared_ptr<jq_protocal> core::getProtocal(int type) const {
  // A linear scan in table order; an entry of a type already met earlier in the table is never
  // returned.
  for (const auto& protocal : protocals_) {
    if (protocal->type() == type) return protocal;
  }
  return nullptr;
}

int core::parseMsg(const uint8_t* data, int32_t length) {
  for (const auto& protocal : protocals_) {
    // Zero or negative means not claimed and the next object is tried; 0 comes back when none
    // claims, e.g. for a type absent from the table.
    if (const int result = protocal->parse(data, length); result > 0) return result;
  }
  return 0;
}

void core::received(const uint8_t* data, int32_t length) {
  // Counted before parsing, so packets no object claims still add to the received total.
  TrafficCounter::received(length);
  (void)parseMsg(data, length);
}

void core::onRecvData(const plat::Bytes& data, const plat::Bytes& from) {
  (void)from;
  // The sender address is not used; the size is narrowed to int32.
  received(data.data(), static_cast<int32_t>(data.size()));
}

void core::onRecvData(const uint8_t* data, int32_t length) {
  // Serializes TCP deliveries; the mutex is recursive, so a delivery made again on the same thread
  // while handling one does not block.
  std::lock_guard lock(dispatchMutex_);
  // A row of 49 '>' marks each TCP packet in the system log.
  plat::systemLog(std::string(49, '>'));
  received(data, length);
}

void core::onError(int code) {
  // Skipped when getProtocal finds no protocal_loginserver under its type.
  if (const auto lookup = getProtocal<protocal_loginserver>()) lookup->connectErrorID(code);
  plat::systemLog(stringWithFormat("core onError:[%d]", code));
  // Cleared for every code, whichever link reported it.
  dm::getInstance()->isLogin = false;
}

}  // namespace jq
