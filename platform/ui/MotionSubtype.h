// MotionSubtype: the kinds of device motion a responder hears of.
#pragma once

namespace plat::ui {

enum class MotionSubtype { none, shake };

}  // namespace plat::ui
