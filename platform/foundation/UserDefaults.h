// UserDefaults: the typed key-value settings of one client, kept in a property-list file.
// Readers coerce as the phone does (a missing key reads as 0, false or nullopt); thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class UserDefaults {
 public:
  // Binary values hold data; everything else maps to the property-list kinds.
  using Value = nlohmann::ordered_json;

  // Loads `file` when present; a missing or unreadable file starts empty.
  explicit UserDefaults(std::filesystem::path file);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  std::optional<Value> object(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  int64_t integer(std::string_view key) const;
  double doubleValue(std::string_view key) const;
  bool boolValue(std::string_view key) const;
  std::optional<Value> dictionary(std::string_view key) const;
  std::optional<Value> array(std::string_view key) const;

  void set(std::string_view key, Value value);
  void setInteger(std::string_view key, int64_t value);
  void setDouble(std::string_view key, double value);
  void setBool(std::string_view key, bool value);
  void setString(std::string_view key, std::string_view value);
  void remove(std::string_view key);

  // Adds `delta` to the stored integer in one step under the lock; returns the sum, which
  // saturates at the 64-bit limits.
  int64_t addInteger(std::string_view key, int64_t delta);

  // Writes the file atomically (temporary file, then rename); false when it could not.
  [[nodiscard]] bool synchronize();

 private:
  // The stored value of `key`, or nullptr; the caller holds the lock.
  const Value* find(std::string_view key) const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  Value values_ = Value::object();
  bool changed_ = false;
};

}  // namespace plat
