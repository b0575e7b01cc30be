/*
 * Keeps a text of many lines and a selection counted in UTF-16 units. insertText checks that the
 * edit fits the text, asks the delegate, applies the edit, moves the cursor, and then reports the
 * change. The first-responder hooks forward to the delegate's editing calls, and drawing uses
 * Pango directly.
 */
#include "ui/TextView.h"

#include <algorithm>

#include "foundation/NotificationCenter.h"
#include "foundation/Text.h"
#include "ui/DrawContext.h"
#include "ui/PangoTextMetrics.h"
#include "ui/TextViewDelegate.h"

namespace plat::ui {

TextView::TextView(Rect frame) : View(frame) {}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  // The cursor goes to the end: for "héllo" the length is 5 units, so the selection becomes {5,
  // 0}.
  selectedRange_ = {utf16Length(text_), 0};
}

void TextView::setSelectedRange(TextRange range) {
  const std::size_t length = utf16Length(text_);
  // Clamped in two steps, first the location to the text and then the length to what remains: for
  // a 4-unit text, {3, 5} becomes {3, 1}.
  const std::size_t location = std::min(range.location, length);
  selectedRange_ = {location, std::min(range.length, length - location)};
}

bool TextView::insertText(std::string_view text) {
  // Kept alive through the delegate and the observers, which may drop the last other reference.
  const auto kept = shared_from_this();
  const TextRange range = selectedRange_;
  // Checked before the delegate is asked, so a selection that splits a character never reaches it.
  if (!replacingCharacters(text_, range, text)) return false;
  if (const auto listener = delegate(); listener && !listener->shouldChangeText(*this, range, std::string(text))) {
    return false;
  }
  // Taken again: the delegate may have changed the text while it was asked.
  auto changed = replacingCharacters(text_, range, text);
  if (!changed) return false;
  text_ = std::move(*changed);
  // The cursor lands after the inserted text: typing "ab" over {2, 3} leaves {4, 0}.
  selectedRange_ = {range.location + utf16Length(text), 0};
  if (const auto listener = delegate()) listener->didChange(*this);
  NotificationCenter::defaultCenter().post(kTextDidChangeNotification, static_cast<const void*>(this));
  return true;
}

bool TextView::shouldBecomeFirstResponder() {
  const auto listener = delegate();
  return !listener || listener->shouldBeginEditing(*this);
}

void TextView::didBecomeFirstResponder() {
  if (const auto listener = delegate()) listener->didBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  if (const auto listener = delegate()) listener->didEndEditing(*this);
}

void TextView::drawRect(Rect rect, DrawContext& context) const {
  const PangoTextMetrics& pango = PangoTextMetrics::shared();
  const Rect area = rect.insetBy(kTextInset, kTextInset);
  if (area.isEmpty()) return;
  // From the top, as a text view shows its first lines.
  const Size used = pango.measureText(text_, font_, area.size, LineBreakMode::wordWrap);
  pango.drawText(context.native(), text_, font_, textColor_, {area.origin, {area.width(), used.height}},
                 used.height, TextAlignment::left, LineBreakMode::wordWrap);
}

}  // namespace plat::ui
