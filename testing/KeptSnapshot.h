// KeptSnapshot: pictures of screens for a person to look at. Tests render them into the folder
// named by the environment variable JQ_SNAPSHOT_DIR; without it they render nothing extra.
#pragma once

#include <string>
#include <vector>

#include "ui/View.h"

namespace jqtest {

// Renders `roots` (windows, back to front) at scale 2 into $JQ_SNAPSHOT_DIR/<name>.png, making
// the folder. True when written, or when no folder is set.
[[nodiscard]] bool keepSnapshot(const std::vector<plat::ui::View*>& roots, const std::string& name);

}  // namespace jqtest
