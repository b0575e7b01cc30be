// Files: whole-file reads and crash-safe writes for the platform layer.
// Both report failure through their result (nullopt / false) and never throw.
#pragma once

#include <filesystem>
#include <optional>

#include "foundation/Bytes.h"

namespace plat {

[[nodiscard]] std::optional<Bytes> readFile(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes it and renames it over `path`, so a reader
// sees the old content or the new one, never a part.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, ByteView bytes);

}  // namespace plat
