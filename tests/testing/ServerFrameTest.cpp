// The server's frames checked against bytes computed here with OpenSSL and zlib directly, so
// a fault shared by the client's framing and the server's cannot hide.
#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "ServerTest.h"

namespace jqtest {
namespace {

const std::string kKey = "qBlue7$%tRain!pX";
const uint8_t kIv[16] = {0x17, 0xc4, 0xb3, 0xe9, 0xa0, 0x2d, 0x6f, 0x58,
                         0xc1, 0xe8, 0x14, 0x9b, 0x3a, 0x6d, 0x2f, 0x80};

// AES-128-CBC over the whole input with kKey and the fixed kIv, with the padding EVP uses by
// default. The extra 16 bytes of room cover the padding block, and the output is cut to what
// Update and Final wrote. Because the IV is fixed, the same packet always encrypts to the same
// bytes, which is what lets the tests compare whole frames.
plat::Bytes aes(const plat::Bytes& input, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
  EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, kIv, encrypt ? 1 : 0);
  plat::Bytes output(input.size() + 16);
  int written = 0;
  int last = 0;
  EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size()));
  EVP_CipherFinal_ex(context.get(), output.data() + written, &last);
  output.resize(static_cast<size_t>(written + last));
  return output;
}

// Little-endian: put16(0x1234) appends 0x34 and then 0x12; put32 does the same over four bytes.
void put16(plat::Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(plat::Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putText(plat::Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The frame built by hand: start byte 0x02, the 16-bit value 1, a 16-bit length equal to the
// payload plus 5, the encrypted payload, the payload's zlib CRC-32 and end byte 0x03. A one-byte
// packet pads to a 16-byte payload, so the length field is 21 and the frame is 26 bytes.
plat::Bytes frameOf(const plat::Bytes& packet) {
  const plat::Bytes payload = aes(packet, true);
  plat::Bytes frame = {0x02};
  put16(frame, 1);
  put16(frame, static_cast<uint16_t>(payload.size() + 5));
  frame.insert(frame.end(), payload.begin(), payload.end());
  put32(frame, static_cast<uint32_t>(crc32(0, payload.data(), static_cast<uInt>(payload.size()))));
  frame.push_back(0x03);
  return frame;
}

class ServerFrameTest : public ServerTest {};

TEST_F(ServerFrameTest, HeartbeatAnswerIsTheFrameComputedApart) {
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  const auto datagram = udp->receiveDatagram();
  ASSERT_TRUE(datagram);
  EXPECT_EQ(*datagram, frameOf({0x03}));
}

TEST_F(ServerFrameTest, LoginAnswerIsLaidOutFieldByField) {
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  ASSERT_TRUE(tcp->send(login("demo", "demo123", "u1")));
  plat::Bytes received;
  // Bytes 3 and 4 hold the length. It counts the payload plus the five trailer bytes, so the frame
  // ends at 5 + length, and reads go on until that many bytes have arrived, however the stream
  // splits them.
  while (received.size() < 5 || received.size() < 5u + (received[3] | received[4] << 8)) {
    const auto more = tcp->receiveRaw();
    ASSERT_TRUE(more);
    received.insert(received.end(), more->begin(), more->end());
  }

  const std::string json =
      "{\"orgmsgid\":1,\"phone\":\"13800000001\",\"orgtype\":1,"
      "\"homepage\":{\"name\":\"工作台\",\"order\":3},\"address\":{\"name\":\"通讯录\",\"order\":2},"
      "\"msg\":{\"name\":\"消息\",\"order\":1},\"setup\":{\"name\":\"我的\",\"order\":4},"
      "\"uuidlist\":[{\"uuid\":\"u1\",\"name\":\"测试手机\",\"platform\":70}]}";
  const std::string name = "青禾软件科技有限公司";
  const std::string shortname = "青禾科技";
  // The login answer packet as the server should write it, field by field in the order
  // LoginReply::read reads them. Each string has a one-byte length, except the key URL and the
  // JSON, which have two-byte lengths. Every length counts UTF-8 bytes.
  plat::Bytes expected = {87};
  put32(expected, 880001);
  expected.push_back(12);
  expected.push_back(0);  // result
  expected.push_back(0);  // user type: administrator
  put32(expected, 25);
  put32(expected, 1);  // directory version
  expected.push_back(static_cast<uint8_t>(name.size()));
  putText(expected, name);
  expected.push_back(static_cast<uint8_t>(shortname.size()));
  putText(expected, shortname);
  expected.push_back(0);  // server type
  expected.push_back(9);
  putText(expected, "127.0.0.1");
  // The port goes in as four bytes, matching the readInt32 in LoginReply::read.
  put32(expected, server->loginPort());
  put16(expected, 0);  // key URL
  put32(expected, 0);  // ex bytes
  put16(expected, static_cast<uint16_t>(json.size()));
  putText(expected, json);

  EXPECT_EQ(received, frameOf(expected));
  // The header and trailer are five bytes each, so this is the payload alone. Decrypting it checks
  // the packet even if frameOf and the server framed it the same way.
  const plat::Bytes payload(received.begin() + 5, received.end() - 5);
  EXPECT_EQ(aes(payload, false), expected);
}

}  // namespace
}  // namespace jqtest
