/*
 * Holds the phone's reported facts behind one mutex, with defaults tests can replace. The vendor
 * identifier is cached in memory, loaded from a file in the sandbox's library folder, and made
 * anew when that file is missing or unparsable. Free memory comes from /proc/meminfo unless a test
 * has set a value.
 */
#include "device/Device.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/Bytes.h"
#include "foundation/Files.h"
#include "foundation/Sandbox.h"
#include "foundation/SystemLog.h"
#include "foundation/Uuid.h"

namespace plat {
namespace {

// The free memory of this machine, from the kernel's "MemFree:  N kB" line.
std::optional<Device::VmStatistics> readVmStatistics() {
  // The page size converts kilobytes to pages: MemFree 8000 kB at 4096-byte pages gives 8000 ×
  // 1024 / 4096 = 2000 pages.
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  std::ifstream meminfo("/proc/meminfo");
  if (pageSize <= 0 || !meminfo) return std::nullopt;
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    uint64_t kilobytes = 0;
    // A line whose second field is not a number fails the extraction and is skipped.
    if (fields >> key >> kilobytes && key == "MemFree:") {
      const auto size = static_cast<uint64_t>(pageSize);
      return Device::VmStatistics{kilobytes * 1024 / size, size};
    }
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Device> Device::current() { return AppContext::current().singleton<Device>(); }

// Every Device in the same sandbox reads and writes the same file.
Device::Device() : vendorFile_(AppContext::current().sandbox().libraryPath() / "identifierForVendor") {}

std::string Device::machine() const {
  std::lock_guard lock(mutex_);
  return machine_;
}

void Device::setMachine(std::string machine) {
  std::lock_guard lock(mutex_);
  machine_ = std::move(machine);
}

std::string Device::systemVersion() const {
  std::lock_guard lock(mutex_);
  return systemVersion_;
}

void Device::setSystemVersion(std::string version) {
  std::lock_guard lock(mutex_);
  systemVersion_ = std::move(version);
}

std::string Device::name() const {
  std::lock_guard lock(mutex_);
  return name_;
}

void Device::setName(std::string name) {
  std::lock_guard lock(mutex_);
  name_ = std::move(name);
}

std::string Device::identifierForVendor() {
  std::lock_guard lock(mutex_);
  // After the first call the file is never read again.
  if (identifierForVendor_) return *identifierForVendor_;
  if (const auto stored = readFile(vendorFile_)) {
    // A stored identifier that parses is normalised to upper case before it is cached and
    // returned.
    if (const auto bytes = uuidParse(asText(*stored)))
      return *(identifierForVendor_ = uuidFormatUpper(*bytes));
  }
  // None yet, or the file was damaged: a new one replaces it.
  identifierForVendor_ = uuidGenerate();
  // A failed write is only logged: the new identifier is still cached, so it holds for this run
  // but a later launch makes another.
  if (!writeFileAtomically(vendorFile_, asBytes(*identifierForVendor_))) {
    systemLog("Device: cannot keep the vendor identifier in " + vendorFile_.string());
  }
  return *identifierForVendor_;
}

std::optional<Device::VmStatistics> Device::vmStatistics() const {
  {
    std::lock_guard lock(mutex_);
    // A set value wins even when it is nullopt, which lets tests simulate an unreadable machine.
    if (vmStatisticsSet_) return vmStatistics_;
  }
  // The file is read outside the lock, so other getters are not held up by the I/O.
  return readVmStatistics();
}

void Device::setVmStatistics(std::optional<VmStatistics> statistics) {
  std::lock_guard lock(mutex_);
  vmStatisticsSet_ = true;
  vmStatistics_ = statistics;
}

Device::AddressBookAuthorization Device::addressBookAuthorization() const {
  std::lock_guard lock(mutex_);
  return addressBookAuthorization_;
}

void Device::setAddressBookAuthorization(AddressBookAuthorization authorization) {
  std::lock_guard lock(mutex_);
  addressBookAuthorization_ = authorization;
}

bool Device::hasCamera() const {
  std::lock_guard lock(mutex_);
  return hasCamera_;
}

void Device::setHasCamera(bool has) {
  std::lock_guard lock(mutex_);
  hasCamera_ = has;
}

bool Device::canSendText() const {
  std::lock_guard lock(mutex_);
  return canSendText_;
}

void Device::setCanSendText(bool can) {
  std::lock_guard lock(mutex_);
  canSendText_ = can;
}

}  // namespace plat
