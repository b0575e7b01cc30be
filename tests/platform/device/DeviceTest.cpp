/*
 * Checks Device. The vendor identifier is a UUID kept in the home's sandbox library. Any later
 * client on the same home reads it again, and an unreadable file is replaced. Memory statistics
 * come from this machine until a test sets them. The starting machine, system version, address
 * book state and capabilities are also checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "device/Device.h"
#include "foundation/AppContext.h"
#include "foundation/Bytes.h"
#include "foundation/Files.h"
#include "foundation/Sandbox.h"
#include "foundation/Uuid.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // The vendor identifier a fresh client on `home` reads.
  std::string identifierOn(const std::filesystem::path& home) {
    // A fresh client on `home` that shares the test clock; the scope makes it current while
    // Device::current() is read.
    AppContext client(AppContext::Options{home, {}, t.sharedClock()});
    AppContext::Scope scope(client);
    return Device::current()->identifierForVendor();
  }

  jqtest::TestContext t;
};

TEST_F(DeviceTest, TheVendorIdentifierBelongsToTheHome) {
  const std::string first = Device::current()->identifierForVendor();
  EXPECT_TRUE(uuidParse(first).has_value()) << first;
  EXPECT_EQ(identifierOn(t.home()), first) << "a second launch on the same home";
  // A different home gets a different identifier.
  EXPECT_NE(identifierOn(t.root() / "other"), first);
}

TEST_F(DeviceTest, ADamagedIdentifierFileIsReplaced) {
  const auto file = t.context().sandbox().libraryPath() / "identifierForVendor";
  // Damages the file before the first read of the identifier.
  ASSERT_TRUE(writeFileAtomically(file, asBytes("not an identifier")));
  const std::string made = Device::current()->identifierForVendor();
  EXPECT_TRUE(uuidParse(made).has_value()) << made;
  // A second client reads the same new value, so the replacement was stored, not just returned.
  EXPECT_EQ(identifierOn(t.home()), made);
}

TEST_F(DeviceTest, MemoryIsReadFromThisMachineUnlessATestSetsIt) {
  const auto device = Device::current();
  const auto read = device->vmStatistics();
  ASSERT_TRUE(read.has_value());
  // The page size matches what sysconf reports for this machine.
  EXPECT_EQ(read->pageSize, static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)));
  EXPECT_GT(read->freePages, 0U);

  device->setVmStatistics(Device::VmStatistics{1000, 4096});
  EXPECT_EQ(device->vmStatistics(), (Device::VmStatistics{1000, 4096}));
  // Setting nullopt makes vmStatistics report nullopt, the case where the system gives no answer.
  device->setVmStatistics(std::nullopt);
  EXPECT_EQ(device->vmStatistics(), std::nullopt) << "the system could not tell";
}

TEST_F(DeviceTest, StartsAsThePhoneTheClientWasMadeFor) {
  const auto device = Device::current();
  EXPECT_EQ(device->machine(), "iPhone5,2");
  EXPECT_EQ(device->systemVersion(), "7.1");
  EXPECT_EQ(device->addressBookAuthorization(), Device::AddressBookAuthorization::NotDetermined);
  // Pins the enum's numeric value, not just its name.
  EXPECT_EQ(static_cast<int>(Device::AddressBookAuthorization::Authorized), 3);
  EXPECT_TRUE(device->hasCamera());
  EXPECT_TRUE(device->canSendText());
}

}  // namespace
}  // namespace plat
