/*
 * Converts between XML property lists, held as libplist node trees, and ordered JSON. toJson and
 * toPlist walk the trees recursively. PlistNode frees nodes, and MallocFree frees the strings and
 * iterators that libplist hands out, so every exit path releases them. The file functions join
 * readFile and writeFileAtomically to these conversions.
 */
#include "foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "foundation/Files.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

struct MallocFree {
  void operator()(void* memory) const { std::free(memory); }
};

// Property-list dates count from 2001-01-01 UTC.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

Json toJson(plist_t node);

Json dictToJson(plist_t node) {
  Json out = Json::object();
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  const std::unique_ptr<void, MallocFree> ownedIter(iter);
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(node, iter, &key, &item);
    // Each key is freed once its value has been copied, including on the final step, which returns
    // no item.
    const std::unique_ptr<char, MallocFree> ownedKey(key);
    if (item == nullptr) break;
    // A repeated key overwrites the earlier value but keeps its first position; a null key is
    // stored as "".
    out[key != nullptr ? key : ""] = toJson(item);
  }
  return out;
}

Json arrayToJson(plist_t node) {
  Json out = Json::array();
  // The count is read once, and items are fetched by index, so the JSON array keeps the array's
  // order.
  const uint32_t count = plist_array_get_size(node);
  for (uint32_t i = 0; i < count; ++i) out.push_back(toJson(plist_array_get_item(node, i)));
  return out;
}

Json toJson(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DICT:
      return dictToJson(node);
    case PLIST_ARRAY:
      return arrayToJson(node);
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      // Uses the returned length, so NUL bytes inside the string are kept.
      return std::string(text, length);
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      // Integers are kept as 64 bits; negative ones come back from their two's complement.
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // Example: a stored -5 arrives as 18446744073709551611, and the cast turns it back into -5.
      return static_cast<int64_t>(value);
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      const auto* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &length));
      return Json::binary(std::vector<uint8_t>(bytes, bytes + length));
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t micros = 0;
      plist_get_date_val(node, &seconds, &micros);
      // Example: seconds 0 and micros 500000 give 978307200.5.
      return kSecondsFrom1970To2001 + seconds + micros / 1e6;
    }
    default:
      // Any other node type reads as null.
      return nullptr;
  }
}

PlistNode toPlist(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      PlistNode dict(plist_new_dict());
      for (const auto& [key, item] : value.items()) {
        // release() hands the child to the dict, which frees it along with itself.
        if (PlistNode child = toPlist(item)) plist_dict_set_item(dict.get(), key.c_str(), child.release());
      }
      return dict;
    }
    case Json::value_t::array: {
      PlistNode array(plist_new_array());
      for (const auto& item : value) {
        if (PlistNode child = toPlist(item)) plist_array_append_item(array.get(), child.release());
      }
      return array;
    }
    case Json::value_t::string:
      return PlistNode(plist_new_string(value.get_ref<const std::string&>().c_str()));
    case Json::value_t::boolean:
      return PlistNode(plist_new_bool(value.get<bool>() ? 1 : 0));
    case Json::value_t::number_integer:
      // A negative integer is stored as its two's complement, which toJson turns back into the
      // same signed value.
      return PlistNode(plist_new_uint(static_cast<uint64_t>(value.get<int64_t>())));
    case Json::value_t::number_unsigned:
      return PlistNode(plist_new_uint(value.get<uint64_t>()));
    case Json::value_t::number_float:
      return PlistNode(plist_new_real(value.get<double>()));
    case Json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return PlistNode(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Json> parsePropertyList(std::string_view bytes) {
  // The size limit exists because plist_from_xml takes a 32-bit length.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  // Only the XML form: the client writes nothing else, and the system's binary reader
  // asserts on damaged input instead of failing.
  if (bytes.substr(0, 6) == "bplist") return std::nullopt;
  plist_t root = nullptr;
  plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // Owned from here, so the tree is freed on every return, after toJson has copied what it needs.
  const PlistNode owned(root);
  if (root == nullptr) return std::nullopt;
  return toJson(root);
}

std::optional<std::string> propertyListXml(const Json& value) {
  const PlistNode root = toPlist(value);
  if (!root) return std::nullopt;
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  if (xml == nullptr) return std::nullopt;
  // Copied by the returned length, and then the buffer goes back to libplist to be freed.
  std::string out(xml, length);
  plist_to_xml_free(xml);
  return out;
}

std::optional<Json> readPropertyList(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = readFile(path);
  if (!bytes) return std::nullopt;
  return parsePropertyList(asText(*bytes));
}

bool writePropertyList(const std::filesystem::path& path, const Json& value) {
  const std::optional<std::string> xml = propertyListXml(value);
  // No file is touched when the conversion fails.
  return xml && writeFileAtomically(path, asBytes(*xml));
}

}  // namespace plat
