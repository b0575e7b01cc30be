/*
 * Fills in the ServerTest fixture: a fresh test server for each test, TCP connections to its
 * lookup or login listener, the login round trip, and the client packets the tests send. Most of
 * those packets are a one-byte type and a four-byte JQ number with fields after. LoginReply::read
 * turns a login answer back into separate fields for the tests to check.
 */
#include "ServerTest.h"

#include "link/byteStream.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"

namespace jqtest {
namespace {

// The head most client packets start with: the type byte, then the sender's JQ number.
plat::Bytes typeAndSender(uint8_t type, int32_t jqid) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(type));
  out.writeInt32(jqid);
  return out.toBytes();
}

}  // namespace

LoginReply LoginReply::read(const plat::Bytes& packet) {
  jq::byteStream in(packet);
  LoginReply reply;
  // A packet of any type other than 87 returns with every field at its default, so result stays
  // -1.
  if (in.readUInt8() != 87) return reply;
  reply.sender = in.readInt32();
  reply.subType = in.readUInt8();
  reply.result = in.readInt8();
  // Only a result of 0 carries the body; for any other result, left counts the bytes after the
  // result.
  if (reply.result == 0) {
    reply.usertype = in.readInt8();
    reply.orgid = in.readInt32();
    reply.version = in.readInt32();
    // A string that cannot be read becomes "?", which no expected value matches.
    reply.name = in.readInt8LengthString().value_or("?");
    reply.shortname = in.readInt8LengthString().value_or("?");
    reply.servertype = in.readInt8();
    reply.address = in.readInt8LengthString().value_or("?");
    reply.port = in.readInt32();
    reply.keyurl = in.readInt16LengthString().value_or("?");
    reply.exCount = in.readInt32();
    // The ex bytes are skipped, not read, and a negative count skips nothing.
    in.setCur(in.cur() + std::max(reply.exCount, 0));
    reply.json = in.readInt16LengthString().value_or("?");
  }
  reply.left = in.rest();
  return reply;
}

void ServerTest::SetUp() {
  std::string error;
  // An empty argument list starts the server with its defaults; the ASSERT ends the test with the
  // start error when it fails.
  server = TestServer::start({}, &error);
  ASSERT_NE(server, nullptr) << error;
}

std::unique_ptr<RawTcpClient> ServerTest::connect(Listener listener) {
  int error = 0;
  auto connection = RawTcpClient::connect(
      listener == Listener::Lookup ? server->lookupPort() : server->loginPort(), &error);
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void;
  // callers check for nullptr themselves.
  EXPECT_NE(connection, nullptr) << "connect failed, errno " << error;
  return connection;
}

std::unique_ptr<RawTcpClient> ServerTest::loginByName(const std::string& account, const std::string& password,
                                                      LoginReply* reply, const std::string& uuid) {
  auto connection = connect(Listener::Login);
  // Any failed step returns nullptr and leaves *reply as it was.
  if (!connection || !connection->send(login(account, password, uuid))) return nullptr;
  const auto answer = connection->receive();
  if (!answer) return nullptr;
  *reply = LoginReply::read(*answer);
  return connection;
}

plat::Bytes ServerTest::queryLoginServer() { return typeAndSender(102, 0); }

plat::Bytes ServerTest::heartbeat(int32_t jqid) {
  jq::byteStream out;
  out.writeData(typeAndSender(3, jqid));
  out.writeInt32(kDemoOrgid);
  out.writeInt8LengthString("device-1");
  return out.toBytes();
}

plat::Bytes ServerTest::stopTcp(int32_t jqid) { return typeAndSender(28, jqid); }

plat::Bytes ServerTest::offline(int32_t jqid) { return typeAndSender(35, jqid); }

plat::Bytes ServerTest::login(const std::string& account, const std::string& password,
                              const std::string& uuid, int32_t orgid) {
  // Platform 70 and the device name are what the server echoes in the uuidlist of the login
  // answer.
  jq::LoginDeviceInfo device{uuid, 70, "5.6.0215", "02:00:00:00:00:00", "测试手机"};
  return jq::AccountLoginRequest::write(orgid, password, account, device.toJson());
}

void ServerTest::setClientNumber(int32_t jqid, const std::string& phone) {
  // Writes into the object jq::dm::getInstance() returns, which is shared by the whole process.
  const auto state = jq::dm::getInstance();
  state->jqid = jqid;
  state->phoneNumber = phone;
}

}  // namespace jqtest
