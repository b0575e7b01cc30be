// DBColumn: one column of an object-store record: its name, its kind (from the field's C++ type)
// and how to read the field for a write and set it from a stored value. Records list theirs in
// declaration order; dbColumn() builds an entry from a member pointer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace jq {

class DBModel;

// Integer, Float and Text columns are stored as such; a TextList is stored as its items joined
// by ":", an Object (nested record) as its description, never read back. Unstored fields (booleans,
// 64-bit numbers) have no column.
enum class DBColumnType { Integer, Float, Text, TextList, Object, Unstored };

// A stored or read value: NULL, an integer, a real number or a text.
using DBValue = std::variant<std::monostate, int64_t, double, std::string>;

struct DBColumn {
  std::string name;
  DBColumnType type;
  // The value written for the field; empty for Unstored.
  std::function<DBValue(const DBModel&)> get;
  // Sets the field from a read value; empty for Object and Unstored.
  std::function<void(DBModel&, const DBValue&)> set;
};

namespace dbvalue {

// Integer columns read back through a real number, fraction dropped, kept within int's range.
inline int toInt(const DBValue& value) {
  double number = 0;
  if (const auto* i = std::get_if<int64_t>(&value)) number = static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) number = *d;
  if (std::isnan(number)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::clamp(number, kMin, kMax)));
}

inline double toDouble(const DBValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  return 0;
}

inline std::optional<std::string> toText(const DBValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return std::nullopt;
}

// Items joined by ":", and a text split on every ":" (an empty text is one empty item).
std::string join(const std::vector<std::string>& items);
std::vector<std::string> split(const std::string& text);
// Items joined by ":"; an absent list is the empty text.
std::string joinTextList(const std::optional<std::vector<std::string>>& items);
// The stored text split on ":". A text in the old "(a, b)" array-description form is cleaned of
// blanks, line breaks, quotes and brackets, its "," read as ":", first. NULL gives no list.
std::optional<std::vector<std::string>> splitTextList(const std::optional<std::string>& text);

}  // namespace dbvalue

template <class R>
DBColumn dbColumn(std::string name, int R::*member) {
  return {std::move(name), DBColumnType::Integer,
          [member](const DBModel& r) -> DBValue { return int64_t{static_cast<const R&>(r).*member}; },
          [member](DBModel& r, const DBValue& v) { static_cast<R&>(r).*member = dbvalue::toInt(v); }};
}

template <class R>
DBColumn dbColumn(std::string name, double R::*member) {
  return {std::move(name), DBColumnType::Float,
          [member](const DBModel& r) -> DBValue { return static_cast<const R&>(r).*member; },
          [member](DBModel& r, const DBValue& v) { static_cast<R&>(r).*member = dbvalue::toDouble(v); }};
}

// An absent text is written as the empty text, never NULL; NULL reads back as absent.
template <class R>
DBColumn dbColumn(std::string name, std::optional<std::string> R::*member) {
  return {std::move(name), DBColumnType::Text,
          [member](const DBModel& r) -> DBValue {
            return (static_cast<const R&>(r).*member).value_or(std::string());
          },
          [member](DBModel& r, const DBValue& v) { static_cast<R&>(r).*member = dbvalue::toText(v); }};
}

template <class R>
DBColumn dbColumn(std::string name, std::optional<std::vector<std::string>> R::*member) {
  return {std::move(name), DBColumnType::TextList,
          [member](const DBModel& r) -> DBValue {
            return dbvalue::joinTextList(static_cast<const R&>(r).*member);
          },
          [member](DBModel& r, const DBValue& v) {
            static_cast<R&>(r).*member = dbvalue::splitTextList(dbvalue::toText(v));
          }};
}

// A nested record: written as its description (the empty text when there is none).
template <class R, class T>
DBColumn dbColumn(std::string name, std::shared_ptr<T> R::*member) {
  return {std::move(name), DBColumnType::Object,
          [member](const DBModel& r) -> DBValue {
            const std::shared_ptr<T>& nested = static_cast<const R&>(r).*member;
            return nested ? nested->description() : std::string();
          },
          nullptr};
}

template <class R>
DBColumn dbColumn(std::string name, bool R::*) {
  return {std::move(name), DBColumnType::Unstored, nullptr, nullptr};
}

}  // namespace jq
