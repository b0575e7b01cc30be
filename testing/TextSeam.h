// TextSeam: how tests type, clear and press Return the way a person would, and ask about the
// keyboard and the edit menu. Setting text from code stays plain setText (no events).
#pragma once

#include <string>
#include <string_view>

#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace jqtest {

// Makes the field first responder when it is not, then types `text` one character at a time
// through the field's own edit path: should-change, the change, editing-changed, the
// notification. A refused character changes nothing and typing goes on. True when editing
// began and every character was taken.
[[nodiscard]] bool typeText(plat::ui::TextField& field, std::string_view text);
// The same for a text view: should-change, the change, did-change, the notification.
[[nodiscard]] bool typeText(plat::ui::TextView& view, std::string_view text);

// Plain setText, named so tests say they mean no events.
void setTextProgrammatically(plat::ui::TextField& field, std::string text);

// Taps the clear button; false, with nothing sent, when it is not shown or the delegate refuses.
[[nodiscard]] bool tapClearButton(plat::ui::TextField& field);

// The Return key; the delegate's answer.
[[nodiscard]] bool pressReturn(plat::ui::TextField& field);

// Ends editing anywhere in the window, refusals overridden.
void endEditing(plat::ui::Window& window);

// Whether the current context's keyboard is up.
[[nodiscard]] bool keyboardIsUp();

// A tap on the edit menu's item titled `title`; false when it is not shown.
[[nodiscard]] bool performMenuItem(const std::string& title);

}  // namespace jqtest
