// Snapshot: draws a view tree to a PNG file for a person or a test to look at. Pending layouts run
// first, as before every frame on the phone. The root is drawn at its bounds' origin whatever its
// frame; hidden and fully transparent views are skipped. Returns whether the file was written.
#pragma once

#include <filesystem>
#include <vector>

#include "ui/View.h"

namespace plat::ui {

[[nodiscard]] bool snapshot(View& root, const std::filesystem::path& path, double scale = 2);
// Windows as the screen stacks them (the keyboard's over the application's): each root drawn
// over the ones before it, within the first one's bounds.
[[nodiscard]] bool snapshot(const std::vector<View*>& roots, const std::filesystem::path& path,
                            double scale = 2);

}  // namespace plat::ui
