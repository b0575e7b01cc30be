/*
 * Tests property lists held as JSON values. propertyListXml writes the XML form and
 * parsePropertyList reads it back, covering strings, integers, reals, booleans, data, arrays and
 * dictionaries with their key order. Nulls are dropped, and dates are read as seconds since 1970.
 * The binary form and malformed text give nothing. readPropertyList and writePropertyList do the
 * same through a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "foundation/Files.h"
#include "foundation/PropertyList.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

// One value of each kind the round trip must keep: text with XML markup characters, the extremes
// of 64-bit integers, binary data, an empty string and nested containers.
Json everyKind() {
  Json value = Json::object();
  value["text"] = "\xE4\xBB\x8E\xE6\x9C\xAA\xE6\xB8\x85\xE7\xA9\xBA <&>";
  value["zero"] = 0;
  value["negative"] = -7;
  value["big"] = int64_t{5000000000};
  value["smallest"] = std::numeric_limits<int64_t>::min();
  value["real"] = 2.5;
  value["yes"] = true;
  value["no"] = false;
  value["data"] = Json::binary({0x00, 0xFF, 0x10, 0x02, 0x03});
  value["empty"] = "";
  value["list"] = Json::array({1, "two", Json::array({3.5}), Json::object({{"k", "v"}})});
  value["upgradeDB"] = Json::array({Json::object({{"db_path", "a.db"}, {"upgrade_script_path", "a.sql"}})});
  return value;
}

TEST(PropertyList, EveryKindSurvivesTheXmlForm) {
  const Json value = everyKind();
  const auto xml = propertyListXml(value);
  ASSERT_TRUE(xml);
  EXPECT_NE(xml->find("<?xml"), std::string::npos);
  // Equality requires that integers stay integers, reals stay reals and binary stays binary.
  EXPECT_EQ(parsePropertyList(*xml), value);
}

TEST(PropertyList, DictionariesKeepTheirKeyOrder) {
  const Json value = {{"zeta", 1}, {"alpha", 2}, {"mid", 3}};
  const auto back = parsePropertyList(propertyListXml(value).value());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(PropertyList, NullsAreLeftOut) {
  const Json value = {{"kept", 1}, {"gone", nullptr}, {"list", Json::array({1, nullptr, 2})}};
  const Json expected = {{"kept", 1}, {"list", Json::array({1, 2})}};
  // Null members and null array items are dropped, and a null at the top level has no XML form at
  // all.
  EXPECT_EQ(parsePropertyList(propertyListXml(value).value()), expected);
  EXPECT_FALSE(propertyListXml(nullptr));
}

TEST(PropertyList, ReadsAHandWrittenFileWithADate) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleShortVersionString</key>
	<string>5.6.0215</string>
	<key>when</key>
	<date>2001-01-01T00:01:40Z</date>
	<key>count</key>
	<integer>-12</integer>
	<key>ratio</key>
	<real>0.5</real>
	<key>on</key>
	<true/>
	<key>blob</key>
	<data>AAEC</data>
</dict>
</plist>
)";
  const auto value = parsePropertyList(xml);
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["CFBundleShortVersionString"], "5.6.0215");
  // The date is 100 seconds into 2001-01-01 UTC, and 978307200 is that midnight in seconds since
  // 1970.
  EXPECT_DOUBLE_EQ((*value)["when"].get<double>(), 978307200.0 + 100);  // seconds since 1970
  EXPECT_EQ((*value)["count"], -12);
  EXPECT_EQ((*value)["ratio"], 0.5);
  EXPECT_EQ((*value)["on"], true);
  // The base64 text AAEC becomes the bytes 00 01 02.
  EXPECT_EQ((*value)["blob"], Json::binary({0x00, 0x01, 0x02}));
}

TEST(PropertyList, RefusesTheBinaryForm) {
  // {"jqid": "10086", "n": -3, "ok": true} as a binary property list.
  const uint8_t bytes[] = {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd3, 0x01, 0x02, 0x03, 0x04, 0x05,
                           0x06, 0x54, 0x6a, 0x71, 0x69, 0x64, 0x51, 0x6e, 0x52, 0x6f, 0x6b, 0x55, 0x31, 0x30,
                           0x30, 0x38, 0x36, 0x13, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfd, 0x09, 0x08,
                           0x0f, 0x14, 0x16, 0x19, 0x1f, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29};
  // The binary form is refused, since only the XML form is read.
  EXPECT_FALSE(parsePropertyList({reinterpret_cast<const char*>(bytes), sizeof bytes}));
}

TEST(PropertyList, MalformedBytesGiveNothing) {
  // The cases are empty text, text that is not XML, a document cut off mid-dictionary, a
  // mismatched closing tag, and a binary header with too few bytes after it.
  const std::string cases[] = {
      "",
      "not a plist",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>",
      "<plist><dict><key>a</key><integer>1</integer></array></plist>",
      std::string("bplist00\0\0\0", 11),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(parsePropertyList(bytes)) << bytes;
}

TEST(PropertyList, FileRoundTrip) {
  jqtest::TestContext test;
  const auto file = test.root() / "setting.plist";
  // Before any write the file does not exist, so reading gives nothing.
  EXPECT_FALSE(readPropertyList(file));
  ASSERT_TRUE(writePropertyList(file, everyKind()));
  EXPECT_EQ(readPropertyList(file), everyKind());

  // A second write replaces the whole content, even with a different top-level kind.
  ASSERT_TRUE(writePropertyList(file, Json::array({"replaced"})));
  EXPECT_EQ(readPropertyList(file), Json::array({"replaced"}));
}

TEST(PropertyList, WriteIntoAMissingFolderFailsAndLeavesNothing) {
  jqtest::TestContext test;
  const auto file = test.root() / "no such folder" / "a.plist";
  EXPECT_FALSE(writePropertyList(file, Json::object()));
  // The write does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
}  // namespace plat
