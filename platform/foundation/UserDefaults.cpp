/*
 * Keeps the settings as one object in memory, guarded by one mutex. Every reader and writer takes
 * the lock and looks the key up through find, then either copies the value out or coerces it to
 * the type asked for. Writers set changed_, and synchronize writes the whole object and clears it.
 * The destructor writes once more when a change is still unwritten. The constructor loads the file
 * only when it exists and holds an object; otherwise the settings start empty.
 */
#include "foundation/UserDefaults.h"

#include <cmath>
#include <limits>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"
#include "foundation/SystemLog.h"
#include "foundation/Text.h"

namespace plat {
namespace {

using Value = UserDefaults::Value;

// Clamps to the int64 range before the cast, because casting a double outside that range is
// undefined; NaN gives 0. For example, 1e19 gives int64 max and -3.9 truncates to -3.
int64_t truncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; int64 max is not.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Coerces any stored value to an integer. A null pointer (a missing key), an object, an array and
// any other kind read as 0, and strings go through textIntegerValue.
int64_t integerOf(const Value* value) {
  if (value == nullptr) return 0;
  switch (value->type()) {
    case Value::value_t::number_integer:
      return value->get<int64_t>();
    case Value::value_t::number_unsigned:
      return static_cast<int64_t>(value->get<uint64_t>());
    case Value::value_t::number_float:
      return truncateToInt64(value->get<double>());
    case Value::value_t::string:
      return textIntegerValue(value->get_ref<const std::string&>());
    case Value::value_t::boolean:
      return value->get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace

// A file that exists but cannot be read, or whose top level is not an object, is only logged.
// changed_ stays false, so that file is not written back unless a setter runs.
UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code error;
  // The error_code overload keeps exists from throwing; an error reads as an absent file.
  if (!std::filesystem::exists(file_, error)) return;
  std::optional<Value> loaded = readPropertyList(file_);
  if (loaded && loaded->is_object()) {
    values_ = std::move(*loaded);
  } else {
    systemLog("user defaults: cannot read " + file_.string() + ", starting empty");
  }
}

// changed_ is read under the lock, and the lock is released before synchronize, which takes the
// same non-recursive mutex itself.
UserDefaults::~UserDefaults() {
  bool pending = false;
  {
    std::lock_guard lock(mutex_);
    pending = changed_;
  }
  if (pending && !synchronize()) systemLog("user defaults: cannot write " + file_.string());
}

// The returned pointer points into values_, so it is usable only while the caller holds the lock
// and the key is not changed.
const Value* UserDefaults::find(std::string_view key) const {
  const auto found = values_.find(std::string(key));
  return found == values_.end() ? nullptr : &*found;
}

std::optional<Value> UserDefaults::object(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* value = find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* value = find(key);
  // Only strings, numbers and booleans have a text form; a dictionary, an array, a binary value or
  // a null answers nullopt.
  if (value == nullptr || !(value->is_string() || value->is_number() || value->is_boolean())) {
    return std::nullopt;
  }
  return textForm(value);
}

int64_t UserDefaults::integer(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return integerOf(find(key));
}

double UserDefaults::doubleValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return plat::doubleValue(find(key));
}

bool UserDefaults::boolValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* value = find(key);
  if (value == nullptr) return false;
  // Strings go through textBoolValue; every other kind goes through plat::doubleValue and counts
  // as true when it is nonzero and not NaN.
  if (value->is_string()) return textBoolValue(value->get_ref<const std::string&>());
  const double number = plat::doubleValue(value);
  return number != 0 && !std::isnan(number);
}

std::optional<Value> UserDefaults::dictionary(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* value = find(key);
  if (value == nullptr || !value->is_object()) return std::nullopt;
  return *value;
}

std::optional<Value> UserDefaults::array(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* value = find(key);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  return *value;
}

void UserDefaults::set(std::string_view key, Value value) {
  // A null cannot be stored in the file; setting one removes the key, as on the phone.
  if (value.is_null()) {
    remove(key);
    return;
  }
  // The lock is taken only after the null check, because remove takes the same mutex.
  std::lock_guard lock(mutex_);
  values_[std::string(key)] = std::move(value);
  changed_ = true;
}

// Each typed setter converts its argument to a Value and goes through set; the string setter
// copies the view into a std::string before storing it.
void UserDefaults::setInteger(std::string_view key, int64_t value) { set(key, value); }

void UserDefaults::setDouble(std::string_view key, double value) { set(key, value); }

void UserDefaults::setBool(std::string_view key, bool value) { set(key, value); }

void UserDefaults::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void UserDefaults::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (values_.erase(std::string(key)) > 0) changed_ = true;
}

// Reads, adds and stores under one lock, so concurrent callers never lose an increment. A missing
// key starts from 0, and other values coerce as integer() does. On overflow the sum saturates in
// the direction of delta: a stored int64 max plus 5 stays int64 max. The sum is always stored as
// an integer, replacing a string or double that was there.
int64_t UserDefaults::addInteger(std::string_view key, int64_t delta) {
  std::lock_guard lock(mutex_);
  int64_t sum = 0;
  if (__builtin_add_overflow(integerOf(find(key)), delta, &sum)) {
    sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  values_[std::string(key)] = sum;
  changed_ = true;
  return sum;
}

bool UserDefaults::synchronize() {
  // Written under the lock so that a later change is never overwritten by an older snapshot.
  std::lock_guard lock(mutex_);
  std::error_code error;
  // A failure to create the directory is not checked here; only the result of writePropertyList
  // decides the answer.
  std::filesystem::create_directories(file_.parent_path(), error);
  if (!writePropertyList(file_, values_)) return false;
  // changed_ clears only after a successful write, so a failed write leaves the destructor to try
  // again.
  changed_ = false;
  return true;
}

}  // namespace plat
