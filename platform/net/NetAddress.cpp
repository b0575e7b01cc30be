/*
 * Bridges Linux sockets to the phone's conventions: IPv4 addresses as structs, dotted text and the
 * phone's 16-byte record, name resolution, interface listing, and errno values mapped both ways
 * through one shared table. It also keeps a process-wide list of connect redirects under a mutex,
 * which setConnectRedirect fills and redirected reads on every connect.
 */
#include "net/NetAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace plat::net {
namespace {

constexpr size_t kPlatformAddressSize = 16;
constexpr uint8_t kPlatformAfInet = 2;
constexpr size_t kMaxInterfaces = 32;

// Linux and the phone agree on 0 to 34 except 11 (EAGAIN here, EDEADLK there); every other
// meaning the two systems share is listed, one entry each, so the table reads both ways.
constexpr std::array<std::pair<int, int>, 54> kErrnoTable{{
    {EAGAIN, kPlatformEAGAIN},
    {EDEADLK, 11},
    {EINPROGRESS, kPlatformEINPROGRESS},
    {EALREADY, 37},
    {ENOTSOCK, 38},
    {EDESTADDRREQ, 39},
    {EMSGSIZE, 40},
    {EPROTOTYPE, 41},
    {ENOPROTOOPT, 42},
    {EPROTONOSUPPORT, 43},
    {ESOCKTNOSUPPORT, 44},
    {EOPNOTSUPP, 45},
    {EPFNOSUPPORT, 46},
    {EAFNOSUPPORT, 47},
    {EADDRINUSE, 48},
    {EADDRNOTAVAIL, 49},
    {ENETDOWN, 50},
    {ENETUNREACH, 51},
    {ENETRESET, 52},
    {ECONNABORTED, 53},
    {ECONNRESET, kPlatformECONNRESET},
    {ENOBUFS, 55},
    {EISCONN, 56},
    {ENOTCONN, kPlatformENOTCONN},
    {ESHUTDOWN, 58},
    {ETOOMANYREFS, 59},
    {ETIMEDOUT, kPlatformETIMEDOUT},
    {ECONNREFUSED, kPlatformECONNREFUSED},
    {ELOOP, 62},
    {ENAMETOOLONG, 63},
    {EHOSTDOWN, 64},
    {EHOSTUNREACH, 65},
    {ENOTEMPTY, 66},
    {EUSERS, 68},
    {EDQUOT, 69},
    {ESTALE, 70},
    {EREMOTE, 71},
    {ENOLCK, 77},
    {ENOSYS, 78},
    {EOVERFLOW, 84},
    {ECANCELED, 89},
    {EIDRM, 90},
    {ENOMSG, 91},
    {EILSEQ, 92},
    {EBADMSG, 94},
    {EMULTIHOP, 95},
    {ENODATA, 96},
    {ENOLINK, 97},
    {ENOSR, 98},
    {ENOSTR, 99},
    {EPROTO, 100},
    {ETIME, 101},
    {ENOTRECOVERABLE, 104},
    {EOWNERDEAD, 105},
}};

// These numbers mean the same on both systems and pass through unchanged either way, e.g. 4
// (EINTR) stays 4.
constexpr bool sharedNumber(int number) { return number >= 0 && number <= 34 && number != 11; }

// The reverse of toPlatformErrno, searching the table by the phone's number; nullopt for a number
// that is neither shared nor in the table, which platformStrerror turns into its unknown text.
std::optional<int> linuxErrnoOf(int platformErrno) {
  if (sharedNumber(platformErrno)) return platformErrno;
  for (const auto& [here, phone] : kErrnoTable) {
    if (phone == platformErrno) return here;
  }
  return std::nullopt;
}

// setConnectRedirect keeps at most one entry per (from, port) pair.
struct RedirectRule {
  std::optional<uint32_t> from;  // any host when empty
  uint16_t port;
  SockAddrV4 to;
};

std::mutex redirectMutex;
std::vector<RedirectRule> redirectRules;

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
struct IfAddrsDeleter {
  void operator()(ifaddrs* list) const { ::freeifaddrs(list); }
};

SockAddrV4 fromSockaddr(const sockaddr_in& in) { return {in.sin_addr.s_addr, ntohs(in.sin_port)}; }

}  // namespace

std::optional<SockAddrV4> SockAddrV4::fromDotted(const std::string& dotted, uint16_t port) {
  in_addr address{};
  if (::inet_pton(AF_INET, dotted.c_str(), &address) != 1) return std::nullopt;
  return SockAddrV4{address.s_addr, port};
}

std::string SockAddrV4::dotted() const {
  in_addr address{};
  address.s_addr = addrNetOrder;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

Bytes SockAddrV4::toPlatformData() const {
  Bytes data(kPlatformAddressSize, 0);
  data[0] = kPlatformAddressSize;
  data[1] = kPlatformAfInet;
  data[2] = static_cast<uint8_t>(port >> 8);
  data[3] = static_cast<uint8_t>(port & 0xff);
  std::memcpy(&data[4], &addrNetOrder, sizeof addrNetOrder);
  return data;
}

std::optional<SockAddrV4> SockAddrV4::fromPlatformData(ByteView data) {
  // The length byte is not checked: the phone's own records leave it zero as often as not.
  if (data.size() < kPlatformAddressSize || data[1] != kPlatformAfInet) return std::nullopt;
  SockAddrV4 address;
  // Reads the port back big-endian from bytes 2 and 3; bytes 8 to 15 are ignored.
  address.port = static_cast<uint16_t>((data[2] << 8) | data[3]);
  std::memcpy(&address.addrNetOrder, &data[4], sizeof address.addrNetOrder);
  return address;
}

std::optional<std::string> resolveIPv4(const std::string& host, std::string* errorText) {
  // An empty host gives empty text without a lookup. fromDotted then rejects it, so an empty
  // toHost makes setConnectRedirect return false.
  if (host.empty()) return std::string();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // The stream hint stops getaddrinfo from listing each address once per socket type; only the
  // first entry is used.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  const std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
  if (status != 0 || list == nullptr) {
    if (errorText != nullptr)
      *errorText = status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status);
    return std::nullopt;
  }
  return fromSockaddr(*reinterpret_cast<const sockaddr_in*>(list->ai_addr)).dotted();
}

std::vector<Interface> listInterfaces() {
  std::vector<Interface> interfaces;
  ifaddrs* found = nullptr;
  if (::getifaddrs(&found) != 0) return interfaces;
  const std::unique_ptr<ifaddrs, IfAddrsDeleter> list(found);
  for (const ifaddrs* entry = list.get(); entry != nullptr && interfaces.size() < kMaxInterfaces;
       entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    Interface one;
    one.name = entry->ifa_name;
    // Alias labels such as eth0:1 are cut to eth0, so aliases carry their interface's name.
    one.name = one.name.substr(0, one.name.find(':'));
    one.address = fromSockaddr(*reinterpret_cast<const sockaddr_in*>(entry->ifa_addr));
    one.up = (entry->ifa_flags & IFF_UP) != 0;
    one.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    interfaces.push_back(std::move(one));
  }
  return interfaces;
}

int toPlatformErrno(int linuxErrno) {
  if (sharedNumber(linuxErrno)) return linuxErrno;
  for (const auto& [here, phone] : kErrnoTable) {
    if (here == linuxErrno) return phone;
  }
  return kPlatformEIO;
}

std::string platformStrerror(int platformErrno) {
  const std::optional<int> linuxErrno = linuxErrnoOf(platformErrno);
  // strerrordesc_np returns null for a number it does not know, which lets the fallback text carry
  // the phone's number.
  const char* text = linuxErrno ? ::strerrordesc_np(*linuxErrno) : nullptr;
  return text != nullptr ? text : "Unknown error " + std::to_string(platformErrno);
}

void ignoreSigpipe() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
  });
}

bool setConnectRedirect(const std::string& host, uint16_t port, const std::string& toHost, uint16_t toPort) {
  std::optional<uint32_t> from;
  if (!host.empty()) {
    const std::optional<std::string> dotted = resolveIPv4(host);
    if (!dotted) return false;
    // The resolved text is parsed back only for its address; the port is kept in the rule's own
    // field.
    from = SockAddrV4::fromDotted(*dotted, port)->addrNetOrder;
  }
  const std::optional<std::string> toDotted = resolveIPv4(toHost);
  const std::optional<SockAddrV4> to = toDotted ? SockAddrV4::fromDotted(*toDotted, toPort) : std::nullopt;
  if (!to) return false;

  std::lock_guard lock(redirectMutex);
  // Two empty optionals compare equal, so any-host rules for the same port replace each other too.
  std::erase_if(redirectRules,
                [&](const RedirectRule& rule) { return rule.from == from && rule.port == port; });
  redirectRules.push_back({from, port, *to});
  return true;
}

void clearConnectRedirects() {
  std::lock_guard lock(redirectMutex);
  redirectRules.clear();
}

SockAddrV4 redirected(const SockAddrV4& address) {
  std::lock_guard lock(redirectMutex);
  const RedirectRule* anyHost = nullptr;
  for (const RedirectRule& rule : redirectRules) {
    if (rule.port != address.port) continue;
    // An optional equals a plain value only when it holds that value. Any-host rules therefore
    // never match here, and a host rule wins over any-host rules listed before or after it.
    if (rule.from == address.addrNetOrder) return rule.to;
    if (!rule.from) anyHost = &rule;
  }
  return anyHost != nullptr ? anyHost->to : address;
}

}  // namespace plat::net
