// PropertyList: XML property lists as ordered JSON values, data as binary, dates as seconds since
// 1970. The binary form is refused. Readers answer nullopt on bad input, writers false.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

[[nodiscard]] std::optional<nlohmann::ordered_json> parsePropertyList(std::string_view bytes);
// The XML form. Nulls, which a property list cannot hold, are left out of dicts and arrays;
// nullopt when the value itself is null. A text ends at its first NUL byte.
[[nodiscard]] std::optional<std::string> propertyListXml(const nlohmann::ordered_json& value);

[[nodiscard]] std::optional<nlohmann::ordered_json> readPropertyList(const std::filesystem::path& path);
// Atomic: readers see the old file or the new one.
[[nodiscard]] bool writePropertyList(const std::filesystem::path& path, const nlohmann::ordered_json& value);

}  // namespace plat
