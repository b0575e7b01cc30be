// FacilitySeam: how tests act as the person or the system on the small screen facilities: tap a
// rich-text link, end a web view's load, spin pickers, hand over a photo, finish a composer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/AlbumPicker.h"
#include "ui/DatePicker.h"
#include "ui/Image.h"
#include "ui/ImageCropper.h"
#include "ui/ImageOrientation.h"
#include "ui/ImagePickerController.h"
#include "ui/MailComposeViewController.h"
#include "ui/MessageComposeViewController.h"
#include "ui/MonthYearPicker.h"
#include "ui/PickerView.h"
#include "ui/Popover.h"
#include "ui/RichTextLabel.h"
#include "ui/WebView.h"

namespace jqtest {

// A tap on the first link with this target: false, with nothing sent, when no such link shows
// or the label cannot be seen or take touches.
[[nodiscard]] bool tapLink(plat::ui::RichTextLabel& label, const std::string& target);

// The network's side of a web view's load in progress: it arrives with `html` as the page (the
// loaded string or data when empty), or fails. False when no load is in progress.
[[nodiscard]] bool finishLoad(plat::ui::WebView& webView, std::string_view html = {});
[[nodiscard]] bool failLoad(plat::ui::WebView& webView, const std::string& error = "network error");
// A tap on a link in the page; true when the delegate let the load start.
[[nodiscard]] bool clickLink(plat::ui::WebView& webView, const std::string& url);

// The person spins the wheels to `date`; the targets hear valueChanged. False when the picker
// cannot be seen or is disabled.
[[nodiscard]] bool spinDate(plat::ui::DatePicker& picker, double date);
// The person spins one wheel to `row`; false for a row that is not there or a hidden picker.
[[nodiscard]] bool spinRow(plat::ui::PickerView& picker, std::int64_t component, std::int64_t row);

// The person spins the month picker's wheels to `month` and `year`, then taps Done. False, with
// nothing sent, when the picker cannot be seen or either value is not on its wheel.
[[nodiscard]] bool pressDone(plat::ui::MonthYearPicker& picker, int month, int year);
// The person taps Cancel; false when the picker cannot be seen.
[[nodiscard]] bool pressCancel(plat::ui::MonthYearPicker& picker);

// The person taps outside the popover; false when it is not shown.
[[nodiscard]] bool dismissPopover(plat::ui::Popover& popover);

// The person takes or picks a photo (and, when editing is allowed, cuts it to `edited`); the
// delegate hears of it on the next pass of the main run loop. False when the picker is not
// presented, already ended, or its source (the camera) is missing.
[[nodiscard]] bool deliverPhoto(plat::ui::ImagePickerController& picker, const plat::ui::Image& image,
                                std::optional<plat::ui::Image> edited = std::nullopt);
// The person picks one photo from the album.
[[nodiscard]] bool deliverPhoto(plat::ui::AlbumPicker& picker, const plat::ui::Image& image,
                                plat::ui::ImageOrientation orientation = plat::ui::ImageOrientation::up);
[[nodiscard]] bool cancelPicker(plat::ui::ImagePickerController& picker);
[[nodiscard]] bool cancelPicker(plat::ui::AlbumPicker& picker);
// The person frames `square` of the photo (as far as the cropper lets them) and takes it.
[[nodiscard]] bool cropTo(plat::ui::ImageCropper& cropper, plat::ui::Rect square);
[[nodiscard]] bool cancel(plat::ui::ImageCropper& cropper);

// The person sends, saves or cancels; the delegate hears the result on the main run loop.
[[nodiscard]] bool finishComposer(plat::ui::MessageComposeViewController& composer,
                                  plat::ui::MessageComposeResult result);
[[nodiscard]] bool finishComposer(plat::ui::MailComposeViewController& composer, plat::ui::MailComposeResult result);

}  // namespace jqtest
