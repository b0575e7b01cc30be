/*
 * Tests the activity indicator view. A table-driven test applies start, stop and hidesWhenStopped
 * steps in order and checks whether the spinner is animating and hidden. A second test checks each
 * style's size and colour, and that switching style keeps the centre.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/ActivityIndicatorView.h"

namespace plat::ui {
namespace {

// Steps a case applies, in order, to a fresh spinner.
enum class Step { start, stop, keepShown, hideWhenStopped };

TEST(ActivityIndicatorViewTest, IsHiddenWhenStoppedUnlessToldOtherwise) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool animating;
    bool hidden;
  };
  // While hidesWhenStopped is on (as in a new spinner), hidden is the opposite of animating.
  // Turned off, the spinner shows even when stopped. Turning it back on while running leaves the
  // spinner shown.
  const Case cases[] = {
      {"new", {}, false, true},
      {"started", {Step::start}, true, false},
      {"started twice", {Step::start, Step::start}, true, false},
      {"stopped", {Step::start, Step::stop}, false, true},
      {"kept shown", {Step::keepShown}, false, false},
      {"kept shown, stopped", {Step::keepShown, Step::start, Step::stop}, false, false},
      {"hides again", {Step::keepShown, Step::hideWhenStopped}, false, true},
      {"hides while running", {Step::start, Step::keepShown, Step::hideWhenStopped}, true, false},
  };
  // Each case builds a new spinner, so no case affects another, and the case name tags any
  // failure.
  for (const Case& c : cases) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::gray);
    for (const Step step : c.steps) {
      switch (step) {
        case Step::start: spinner->startAnimating(); break;
        case Step::stop: spinner->stopAnimating(); break;
        case Step::keepShown: spinner->setHidesWhenStopped(false); break;
        case Step::hideWhenStopped: spinner->setHidesWhenStopped(true); break;
      }
    }
    EXPECT_EQ(spinner->isAnimating(), c.animating) << c.what;
    EXPECT_EQ(spinner->isHidden(), c.hidden) << c.what;
  }
}

TEST(ActivityIndicatorViewTest, TheStyleSetsSizeAndColourAroundTheSameCentre) {
  struct Case {
    ActivityIndicatorStyle style;
    Size size;
    Color color;
  };
  const Case cases[] = {
      {ActivityIndicatorStyle::whiteLarge, {37, 37}, Color::white()},
      {ActivityIndicatorStyle::white, {20, 20}, Color::white()},
      {ActivityIndicatorStyle::gray, {20, 20}, Color::gray()},
  };
  for (const Case& c : cases) {
    auto spinner = std::make_shared<ActivityIndicatorView>(c.style);
    EXPECT_EQ(spinner->frame().size, c.size);
    EXPECT_EQ(spinner->color(), c.color);
    // The centre is set before the style changes, so the 37×37 frame stays centred at (100, 50):
    // origin 100 − 18.5 = 81.5 and 50 − 18.5 = 31.5.
    spinner->setCenter({100, 50});
    spinner->setStyle(ActivityIndicatorStyle::whiteLarge);
    EXPECT_EQ(spinner->frame(), (Rect{{81.5, 31.5}, {37, 37}}));
    // Switching to whiteLarge also replaces the colour, even the gray one.
    EXPECT_EQ(spinner->color(), Color::white());
  }
}

}  // namespace
}  // namespace plat::ui
