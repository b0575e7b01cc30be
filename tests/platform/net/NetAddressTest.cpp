/*
 * Tests the NetAddress helpers: SockAddrV4 to and from a sixteen-byte platform record and dotted
 * text, name resolution, interface listing, Linux errno translated to platform numbers and their
 * texts, SIGPIPE ignoring, and connect redirect rules. The redirect rules are process-wide, so
 * RedirectTest clears them in its destructor, and no rule leaks into later tests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "net/NetAddress.h"

namespace plat::net {
namespace {

// Dereferences without a check, so it is only used with valid dotted text.
SockAddrV4 addr(const char* dotted, uint16_t port) { return *SockAddrV4::fromDotted(dotted, port); }

TEST(SockAddrV4Test, PlatformDataIsThePhonesSixteenByteRecord) {
  const SockAddrV4 address = addr("192.168.1.20", 4665);
  const Bytes expected{16, 2, 0x12, 0x39, 192, 168, 1, 20, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(address.toPlatformData(), expected);
  // The record converts both ways: reading the expected bytes gives back the same address.
  EXPECT_EQ(SockAddrV4::fromPlatformData(expected), address);
  EXPECT_EQ(address.dotted(), "192.168.1.20");
}

// A record whose first byte is zero is still accepted.
TEST(SockAddrV4Test, PlatformDataWithoutItsLengthByteIsRead) {
  Bytes data = addr("10.0.0.7", 53).toPlatformData();
  data[0] = 0;
  EXPECT_EQ(SockAddrV4::fromPlatformData(data), addr("10.0.0.7", 53));
}

// A changed family byte, a record one byte short, or an empty record all give nullopt.
TEST(SockAddrV4Test, RefusesWhatIsNotAnIPv4Record) {
  const Bytes good = addr("10.0.0.7", 53).toPlatformData();
  Bytes otherFamily = good;
  otherFamily[1] = 30;
  const Bytes tooShort(good.begin(), good.end() - 1);
  for (const Bytes& data : {otherFamily, tooShort, Bytes{}}) {
    EXPECT_FALSE(SockAddrV4::fromPlatformData(data).has_value()) << data.size();
  }
}

TEST(SockAddrV4Test, DottedTextMustBeFourNumbers) {
  // Three parts, a part over 255, a name, empty text and a trailing space are all refused.
  for (const char* text : {"1.2.3", "256.1.1.1", "host", "", "1.2.3.4 "}) {
    EXPECT_FALSE(SockAddrV4::fromDotted(text, 1).has_value()) << text;
  }
  // addrNetOrder keeps the address in network byte order.
  EXPECT_EQ(addr("1.2.3.4", 80).addrNetOrder, htonl(0x01020304));
}

TEST(ResolveTest, NamesAndNumbersResolveToDottedText) {
  const std::pair<std::string, std::string> cases[] = {
      {"localhost", "127.0.0.1"}, {"127.0.0.1", "127.0.0.1"}, {"10.1.2.3", "10.1.2.3"}, {"", ""}};
  for (const auto& [host, dotted] : cases) {
    EXPECT_EQ(resolveIPv4(host), dotted) << host;
  }
}

// On failure the error text is filled in even though the result is nullopt.
TEST(ResolveTest, AnUnknownNameGivesTheResolversText) {
  std::string error;
  EXPECT_EQ(resolveIPv4("no-such-host.invalid", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

TEST(InterfacesTest, TheLoopbackIsListedUp) {
  const std::vector<Interface> interfaces = listInterfaces();
  // At most 32 interfaces are listed, and no name contains ':'.
  EXPECT_LE(interfaces.size(), 32u);
  bool found = false;
  for (const Interface& one : interfaces) {
    EXPECT_EQ(one.name.find(':'), std::string::npos) << one.name;
    if (one.address == addr("127.0.0.1", 0)) {
      found = true;
      EXPECT_TRUE(one.up);
      EXPECT_TRUE(one.loopback);
    }
  }
  EXPECT_TRUE(found);
}

TEST(ErrnoTest, LinuxNumbersBecomeThePhones) {
  // The mapping is not the identity: EAGAIN and EDEADLK come out as different numbers than Linux
  // uses for them. ENOMEDIUM and EKEYREVOKED both give 5, so errors without a number of their own
  // share one.
  const std::pair<int, int> cases[] = {
      {0, 0},
      {EINTR, 4},
      {EBADF, 9},
      {EPIPE, 32},
      {EAGAIN, 35},
      {EDEADLK, 11},
      {EINPROGRESS, 36},
      {EALREADY, 37},
      {EMSGSIZE, 40},
      {EOPNOTSUPP, 45},
      {EADDRINUSE, 48},
      {EADDRNOTAVAIL, 49},
      {ENETDOWN, 50},
      {ENETUNREACH, 51},
      {ECONNABORTED, 53},
      {ECONNRESET, 54},
      {ENOBUFS, 55},
      {EISCONN, 56},
      {ENOTCONN, 57},
      {ETIMEDOUT, 60},
      {ECONNREFUSED, 61},
      {EHOSTDOWN, 64},
      {EHOSTUNREACH, 65},
      {ENOMEDIUM, 5},
      {EKEYREVOKED, 5},
  };
  for (const auto& [linuxErrno, phone] : cases) {
    EXPECT_EQ(toPlatformErrno(linuxErrno), phone) << linuxErrno;
  }
}

// Every number the phone has for a Linux error leads back to that error's text, so no two
// Linux errors share a phone number.
TEST(ErrnoTest, EveryMappedNumberReadsBackAsItsError) {
  // Walks Linux errno values 1 to 133. Values that fall back to kPlatformEIO are skipped, except
  // EIO itself. strerrordesc_np is the glibc description, compared with the platform text for the
  // mapped number.
  for (int linuxErrno = 1; linuxErrno < 134; ++linuxErrno) {
    const int phone = toPlatformErrno(linuxErrno);
    if (phone == kPlatformEIO && linuxErrno != EIO) continue;
    EXPECT_EQ(platformStrerror(phone), strerrordesc_np(linuxErrno)) << linuxErrno << " -> " << phone;
  }
}

// Numbers without a text, negative ones included, read as "Unknown error" followed by the number.
TEST(ErrnoTest, TextsOfPhoneNumbers) {
  EXPECT_EQ(platformStrerror(61), "Connection refused");
  EXPECT_EQ(platformStrerror(35), "Resource temporarily unavailable");
  EXPECT_EQ(platformStrerror(11), "Resource deadlock avoided");
  EXPECT_EQ(platformStrerror(67), "Unknown error 67");
  EXPECT_EQ(platformStrerror(-8002), "Unknown error -8002");
}

TEST(SigpipeTest, IsIgnoredAfterwards) {
  // Calling ignoreSigpipe twice must leave SIGPIPE ignored, not undo it.
  ignoreSigpipe();
  ignoreSigpipe();
  struct sigaction current {};
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &current), 0);
  EXPECT_EQ(current.sa_handler, SIG_IGN);
}

class RedirectTest : public ::testing::Test {
 protected:
  ~RedirectTest() override { clearConnectRedirects(); }
};

TEST_F(RedirectTest, RulesMatchHostAndPort) {
  // The first two rules test a named host against an empty host on the same port. The last two
  // share host and port, so the later one replaces the earlier. A port or host with no rule is
  // left unchanged.
  ASSERT_TRUE(setConnectRedirect("127.0.0.1", 4665, "127.0.0.1", 40001));
  ASSERT_TRUE(setConnectRedirect("", 4665, "localhost", 40002));
  ASSERT_TRUE(setConnectRedirect("10.0.0.1", 80, "127.0.0.1", 40003));
  ASSERT_TRUE(setConnectRedirect("10.0.0.1", 80, "127.0.0.1", 40004));

  const std::pair<SockAddrV4, SockAddrV4> cases[] = {
      {addr("127.0.0.1", 4665), addr("127.0.0.1", 40001)},  // one host wins over any host
      {addr("10.9.9.9", 4665), addr("127.0.0.1", 40002)},
      {addr("10.0.0.1", 80), addr("127.0.0.1", 40004)},  // the later rule replaced the first
      {addr("10.0.0.1", 81), addr("10.0.0.1", 81)},
      {addr("10.0.0.2", 80), addr("10.0.0.2", 80)},
  };
  for (const auto& [from, to] : cases) {
    EXPECT_EQ(redirected(from), to) << from.dotted() << ":" << from.port;
  }

  // Clearing removes every rule, so redirected returns its input.
  clearConnectRedirects();
  EXPECT_EQ(redirected(addr("127.0.0.1", 4665)), addr("127.0.0.1", 4665));
}

TEST_F(RedirectTest, AHostThatDoesNotResolveMakesNoRule) {
  // If either side fails to resolve, setConnectRedirect returns false and adds no rule.
  EXPECT_FALSE(setConnectRedirect("no-such-host.invalid", 4665, "127.0.0.1", 40001));
  EXPECT_FALSE(setConnectRedirect("127.0.0.1", 4665, "no-such-host.invalid", 40001));
  EXPECT_EQ(redirected(addr("127.0.0.1", 4665)), addr("127.0.0.1", 4665));
}

}  // namespace
}  // namespace plat::net
