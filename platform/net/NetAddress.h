// NetAddress: IPv4 socket addresses, host resolution, the device's interfaces and the phone's
// error numbering. Resolution answers nullopt (with the resolver's text) when a name does not
// resolve; error numbers that reach the application are always the phone's (EAGAIN 35, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bytes.h"

namespace plat::net {

struct SockAddrV4 {
  uint32_t addrNetOrder = 0;  // the address in network byte order
  uint16_t port = 0;          // host byte order

  static std::optional<SockAddrV4> fromDotted(const std::string& dotted, uint16_t port);
  std::string dotted() const;
  // The phone's 16-byte socket-address record: length 16, family 2, port (big-endian), address,
  // eight zero bytes. Peers and the call engine pass addresses in this form.
  Bytes toPlatformData() const;
  static std::optional<SockAddrV4> fromPlatformData(ByteView data);

  bool operator==(const SockAddrV4&) const = default;
};

// The first IPv4 address of `host` as dotted text ("" for an empty host); nullopt when it does
// not resolve, with the resolver's text in `errorText`. Thread-safe; blocks while resolving.
[[nodiscard]] std::optional<std::string> resolveIPv4(const std::string& host,
                                                     std::string* errorText = nullptr);

struct Interface {
  std::string name;  // cut at the first ":"
  SockAddrV4 address;
  bool up = false;
  bool loopback = false;
};
// The device's IPv4 interfaces in the system's order, at most 32.
std::vector<Interface> listInterfaces();

// Phone error numbers the application tests for by value.
inline constexpr int kPlatformEIO = 5;
inline constexpr int kPlatformEBADF = 9;
inline constexpr int kPlatformEPIPE = 32;
inline constexpr int kPlatformEAGAIN = 35;
inline constexpr int kPlatformEINPROGRESS = 36;
inline constexpr int kPlatformECONNRESET = 54;
inline constexpr int kPlatformENOTCONN = 57;
inline constexpr int kPlatformETIMEDOUT = 60;
inline constexpr int kPlatformECONNREFUSED = 61;

// The phone's number for a Linux errno value (EAGAIN 35, EINPROGRESS 36, ENOTCONN 57,
// ECONNREFUSED 61, ECONNRESET 54, ETIMEDOUT 60, EHOSTUNREACH 65, ENETUNREACH 51, ENETDOWN 50,
// EPIPE 32, EBADF 9, EINTR 4, ...); 0 stays 0, and a Linux error the phone has no number for
// becomes EIO (5), so a failure never reads as success.
int toPlatformErrno(int linuxErrno);
// The system's text for a phone error number ("Unknown error N" for one it does not know).
std::string platformStrerror(int platformErrno);

// Sending on a connection the peer closed gives EPIPE instead of ending the process.
void ignoreSigpipe();

// Tests only: connects to host:port go to toHost:toPort instead (the fixed ports of the
// servers are thereby reachable on ephemeral loopback ports). An empty host matches any host;
// a rule for the same host and port replaces the earlier one, and a rule for one host wins over
// one for any host. The hosts are resolved here: false (and no rule) when one does not resolve.
[[nodiscard]] bool setConnectRedirect(const std::string& host, uint16_t port, const std::string& toHost,
                                      uint16_t toPort);
void clearConnectRedirects();
// The address a connect to `address` really goes to.
SockAddrV4 redirected(const SockAddrV4& address);

}  // namespace plat::net
