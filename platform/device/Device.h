// Device: the facts the client reads about the phone it runs on (one per AppContext): hardware
// id, system version, name, the vendor identifier kept under the home folder, free memory,
// address-book permission, camera and text messages. Tests set any of them; thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

class Device {
 public:
  struct VmStatistics {
    uint64_t freePages = 0;
    uint64_t pageSize = 0;
    bool operator==(const VmStatistics&) const = default;
  };
  // The phone's values.
  enum class AddressBookAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  // The current context's device.
  [[nodiscard]] static std::shared_ptr<Device> current();

  Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  std::string machine() const;
  void setMachine(std::string machine);
  std::string systemVersion() const;
  void setSystemVersion(std::string version);
  std::string name() const;
  void setName(std::string name);

  // An upper-case UUID made on first use and kept in the home folder, so the same home gives
  // the same identifier on every launch. When it cannot be kept it still holds for this run.
  std::string identifierForVendor();

  // This machine's free memory in pages (nullopt when it cannot be read), unless a test set it.
  [[nodiscard]] std::optional<VmStatistics> vmStatistics() const;
  void setVmStatistics(std::optional<VmStatistics> statistics);

  AddressBookAuthorization addressBookAuthorization() const;
  void setAddressBookAuthorization(AddressBookAuthorization authorization);
  bool hasCamera() const;
  void setHasCamera(bool has);
  bool canSendText() const;
  void setCanSendText(bool can);

 private:
  const std::filesystem::path vendorFile_;
  mutable std::mutex mutex_;
  std::string machine_ = "iPhone5,2";
  std::string systemVersion_ = "7.1";
  std::string name_ = "iPhone";
  std::optional<std::string> identifierForVendor_;
  bool vmStatisticsSet_ = false;
  std::optional<VmStatistics> vmStatistics_;
  AddressBookAuthorization addressBookAuthorization_ = AddressBookAuthorization::NotDetermined;
  bool hasCamera_ = true;
  bool canSendText_ = true;
};

}  // namespace plat
