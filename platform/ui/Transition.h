// Transition: a slide or fade that screens ask the window to play when they swap content. Nothing
// animates here; the window records each one so tests can check what a screen asked for.
#pragma once

namespace plat::ui {

enum class TransitionType { Fade, MoveIn, Push, Reveal };
enum class TransitionSubtype { None, FromRight, FromLeft, FromTop, FromBottom };

struct Transition {
  TransitionType type = TransitionType::Fade;
  TransitionSubtype subtype = TransitionSubtype::None;
  double duration = 0.25;
  friend constexpr bool operator==(const Transition&, const Transition&) = default;
};

}  // namespace plat::ui
