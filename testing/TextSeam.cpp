/*
 * Drives text controls as a person would: typeText makes the control first responder and inserts
 * one character at a time, while the other helpers pass straight through to a single control,
 * window, keyboard or menu call.
 */
#include "testing/TextSeam.h"

#include <utility>

#include "foundation/Text.h"
#include "ui/Keyboard.h"
#include "ui/MenuController.h"
#include "ui/TextInput.h"

namespace jqtest {
namespace {

// One key press per character; an emoji outside the basic plane is one press of two units.
bool typeInto(plat::ui::View& view, plat::ui::TextInput& input, std::string_view text) {
  if (!view.becomeFirstResponder()) return false;
  bool everyTaken = true;
  while (!text.empty()) {
    std::string character = plat::utf16Prefix(text, 1);
    // An empty one-unit prefix means the next character needs a surrogate pair, so two units are
    // taken.
    if (character.empty()) character = plat::utf16Prefix(text, 2);
    text.remove_prefix(character.size());
    // insertText comes first in the expression so a refused character does not stop the rest from
    // being typed.
    everyTaken = input.insertText(character) && everyTaken;
  }
  return everyTaken;
}

}  // namespace

bool typeText(plat::ui::TextField& field, std::string_view text) { return typeInto(field, field, text); }

bool typeText(plat::ui::TextView& view, std::string_view text) { return typeInto(view, view, text); }

void setTextProgrammatically(plat::ui::TextField& field, std::string text) { field.setText(std::move(text)); }

bool tapClearButton(plat::ui::TextField& field) { return field.isClearButtonVisible() && field.clearButtonTapped(); }

bool pressReturn(plat::ui::TextField& field) { return field.returnKeyPressed(); }

void endEditing(plat::ui::Window& window) { (void)window.endEditing(true); }

bool keyboardIsUp() { return plat::ui::Keyboard::shared()->isVisible(); }

bool performMenuItem(const std::string& title) { return plat::ui::MenuController::shared()->performItem(title); }

}  // namespace jqtest
