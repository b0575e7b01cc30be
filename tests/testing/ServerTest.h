// ServerTest: the fixture of the test server's own tests: a running server with the demo
// organisation, a client context for the client's request writers, and the packets a client
// sends, built as the client builds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "RawTcpClient.h"
#include "RawUdpClient.h"
#include "foundation/Bytes.h"
#include "testing/TestContext.h"
#include "testing/server/TestServer.h"

namespace jqtest {

// The demo organisation's first members, as resources/demo/organisation.json has them.
inline constexpr int32_t kDemoOrgid = 25;
inline constexpr int32_t kDemoJqid = 880001;
inline constexpr int32_t kLinaJqid = 880002;

// The fields of an account login answer, read back.
struct LoginReply {
  int32_t sender = 0;
  int subType = -1;
  int result = -1;
  int usertype = -1;
  int32_t orgid = 0;
  int32_t version = 0;
  std::string name;
  std::string shortname;
  int servertype = -1;
  std::string address;
  int32_t port = 0;
  std::string keyurl;
  int32_t exCount = -1;
  std::string json;
  int32_t left = 0;

  static LoginReply read(const plat::Bytes& packet);
};

class ServerTest : public testing::Test {
 protected:
  void SetUp() override;

  std::unique_ptr<RawTcpClient> connect(Listener listener);
  // Logs `account` in on a new login connection and hands back the connection and the answer.
  std::unique_ptr<RawTcpClient> loginByName(const std::string& account, const std::string& password,
                                            LoginReply* reply, const std::string& uuid = "device-1");

  static plat::Bytes queryLoginServer();
  static plat::Bytes heartbeat(int32_t jqid);
  static plat::Bytes stopTcp(int32_t jqid);
  static plat::Bytes offline(int32_t jqid);
  // The account login as the client writes it: kind 5 with an account, kind 3 (the client
  // state's JQ number and phone number) without.
  static plat::Bytes login(const std::string& account, const std::string& password,
                           const std::string& uuid = "device-1", int32_t orgid = kDemoOrgid);
  void setClientNumber(int32_t jqid, const std::string& phone);

  TestContext client;
  std::unique_ptr<TestServer> server;
};

}  // namespace jqtest
