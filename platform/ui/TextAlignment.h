#pragma once

namespace plat::ui {

enum class TextAlignment { left, center, right };

}  // namespace plat::ui
