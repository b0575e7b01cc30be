/*
 * Implements the date picker. The date is held as seconds since 1970 UTC and drawn as one centred
 * line of text over the wheel band, in the device's time zone. Only spinTo tells the targets.
 */
#include "ui/DatePicker.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/RunLoop.h"
#include "ui/DrawContext.h"
#include "ui/Font.h"
#include "ui/PangoTextMetrics.h"
#include "ui/WheelBand.h"

namespace plat::ui {

// Opens on the present moment, as the phone's does.
DatePicker::DatePicker(Rect frame) : Control(frame), date_(RunLoop::main().clock().now()) {
  setBackgroundColor(Color::white());
}

// The animated flag is ignored, and no event is sent.
void DatePicker::setDate(double date, bool /*animated*/) { date_ = date; }

void DatePicker::spinTo(double date) {
  date_ = date;
  sendActionsForControlEvents(kControlEventValueChanged);
}

void DatePicker::drawRect(Rect rect, DrawContext& context) const {
  const Rect band = drawWheelBand(context, rect);
  // Date mode shows year, month and day only; the other mode adds the time on a 24-hour clock.
  const char* pattern = mode_ == DatePickerMode::date ? "yyyy年M月d日" : "yyyy年M月d日 HH:mm";
  const std::string shown = formatDate(date_, pattern, deviceTimeZone());
  const Font font = Font::system(20);
  // The text sits in the band the wheel background returns, one wheel row high, centred and cut at
  // the tail when too long.
  PangoTextMetrics::shared().drawText(context.native(), shown, font, Color::black(), band, kWheelRowHeight,
                                      TextAlignment::center, LineBreakMode::tailTruncation);
}

}  // namespace plat::ui
