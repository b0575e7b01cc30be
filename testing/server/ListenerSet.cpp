/*
 * Opens the lookup listener first, on the port asked for. It then draws a free TCP port for logins
 * and binds UDP on the same number, drawing again while UDP reports that port in use. Ports are
 * recorded when they are opened and kept through refuse, so listenAgain reopens on the same
 * number.
 */
#include "testing/server/ListenerSet.h"

#include <cerrno>
#include <cstring>

#include "testing/server/Loopback.h"

namespace jqtest {
namespace {

// Another program may hold the UDP port of a free TCP port; a few new draws settle it.
constexpr int kLoginPortAttempts = 20;

bool fail(std::string* error, const std::string& what) {
  // The message takes errno as it stands when fail runs.
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool ListenerSet::open(uint16_t lookupPort, std::string* error) {
  UniqueFd lookup = loopback::listenTcp(lookupPort);
  if (!lookup.valid()) return fail(error, "cannot listen on 127.0.0.1:" + std::to_string(lookupPort));
  // When port 0 was asked for, the port actually bound is recorded here.
  ports_[index(Listener::Lookup)] = loopback::localPort(lookup.get());
  tcp_[index(Listener::Lookup)] = std::move(lookup);
  return openLogin(error);
}

bool ListenerSet::openLogin(std::string* error) {
  for (int attempt = 0; attempt < kLoginPortAttempts; ++attempt) {
    UniqueFd tcp = loopback::listenTcp(0);
    if (!tcp.valid()) return fail(error, "cannot listen for logins");
    const uint16_t port = loopback::localPort(tcp.get());
    UniqueFd udp = loopback::bindUdp(port);
    if (!udp.valid()) {
      // Only EADDRINUSE leads to a retry. The TCP socket of that try closes when `tcp` goes out of
      // scope, and the next try draws a new port.
      if (errno == EADDRINUSE) continue;
      return fail(error, "cannot bind UDP 127.0.0.1:" + std::to_string(port));
    }
    ports_[index(Listener::Login)] = port;
    tcp_[index(Listener::Login)] = std::move(tcp);
    udp_ = std::move(udp);
    return true;
  }
  // errno is set so that the message names the in-use cause after every try has failed.
  errno = EADDRINUSE;
  return fail(error, "no port free for both TCP and UDP logins");
}

bool ListenerSet::listenAgain(Listener listener) {
  UniqueFd& fd = tcp_[index(listener)];
  // A listener that is already open is left as it is, and the call returns true.
  if (!fd.valid()) fd = loopback::listenTcp(port(listener));
  return fd.valid();
}

}  // namespace jqtest
