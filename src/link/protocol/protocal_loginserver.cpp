/*
 * Finds the login server and applies the answer. QueryLoginServerInfo connects TCP to the main
 * server named in dm and writes the request. parse() then stores the host and port in dm, aims UDP
 * at them, closes TCP and tells the listener. connectErrorID only forwards link error codes to the
 * same listener.
 */
#include "link/protocol/protocal_loginserver.h"

#include "foundation/SystemLog.h"
#include "link/PacketHeader.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"
#include "link/core.h"
#include "link/dm.h"

namespace jq {
namespace {

// The 9 bytes are 1 type byte, 4 for the host length and 4 for the port, so the smallest answer
// has an empty host.
constexpr int32_t kMinAnswer = 9;  // type, host count, port

}  // namespace

void protocal_loginserver::QueryLoginServerInfo() {
  const plat::Bytes request = PacketHeader::request(kType);
  const auto state = dm::getInstance();
  const std::string host = state->mainServerIp().value_or("");
  const int port = state->mainServerPort() & 0xFFFF;
  const auto tcp = core::getInstance()->tcp();
  // The connect comes before the write, so the request goes out on the new connection; flag 0
  // means it is sent without NeedAuth.
  tcp->connectServer(host, port);
  plat::systemLog(stringWithFormat("MainServer:%s,%d", host.c_str(), port));
  tcp->writeData(request.data(), static_cast<int32_t>(request.size()), 0);
}

void protocal_loginserver::connectErrorID(int code) {
  if (const auto listener = eventListener()) listener->serverErrId(code);
}

int protocal_loginserver::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType) || length < kMinAnswer) return 0;
  byteStream stream(data, length);
  // Only the type byte is skipped, because this answer has no sender field.
  stream.readInt8();
  const std::string host = stream.readInt32LengthString().value_or("");
  const int32_t port = stream.readInt32();
  plat::systemLog(stringWithFormat("loginserver 10 server:%s   ip:%i", host.c_str(), port));

  const auto state = dm::getInstance();
  state->loginServer = host;
  state->loginServerPort = port;
  const auto links = core::getInstance();
  // A failure reaches the delegate of the UDP link, and from there serverErrId.
  (void)links->udp()->connectServer(host, port & 0xFFFF);
  // TCP to the main server is closed only after UDP has been aimed at the login server.
  links->tcp()->closeSocket();
  if (const auto listener = eventListener()) listener->onGetLoginServer(host, port);
  return 1;
}

}  // namespace jq
