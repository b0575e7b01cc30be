/*
 * Where a control has a reachability rule here (visible, taking touches, enabled), it is checked
 * first; then the control's own test entry point runs and its answer is returned. Web views,
 * popovers, photo pickers, croppers and composers are forwarded with no check here.
 */
#include "testing/FacilitySeam.h"

#include <utility>

#include "testing/UiSeam.h"

namespace jqtest {

bool tapLink(plat::ui::RichTextLabel& label, const std::string& target) {
  // isVisible is UiSeam's check; a hidden label sends no selection.
  if (!label.isUserInteractionEnabled() || !isVisible(label)) return false;
  return label.selectLink(target);
}

bool finishLoad(plat::ui::WebView& webView, std::string_view html) { return webView.finishLoad(html); }

bool failLoad(plat::ui::WebView& webView, const std::string& error) { return webView.failLoad(error); }

bool clickLink(plat::ui::WebView& webView, const std::string& url) { return webView.clickLink(url); }

bool spinDate(plat::ui::DatePicker& picker, double date) {
  // A date picker must also be enabled, unlike the other pickers here.
  if (!picker.isEnabled() || !picker.isUserInteractionEnabled() || !isVisible(picker)) return false;
  // spinTo returns nothing, so any date counts as delivered once the checks pass.
  picker.spinTo(date);
  return true;
}

bool spinRow(plat::ui::PickerView& picker, std::int64_t component, std::int64_t row) {
  if (!picker.isUserInteractionEnabled() || !isVisible(picker)) return false;
  return picker.spin(component, row);
}

bool pressDone(plat::ui::MonthYearPicker& picker, int month, int year) {
  if (!picker.isUserInteractionEnabled() || !isVisible(picker)) return false;
  // Done is tapped only after both wheels reached their values; a failed spin skips the tap.
  return picker.spinTo(month, year) && tap(picker.doneButton());
}

// Whether Cancel can be reached is left to tap on the button itself.
bool pressCancel(plat::ui::MonthYearPicker& picker) { return tap(picker.cancelButton()); }

bool dismissPopover(plat::ui::Popover& popover) { return popover.dismissByTapOutside(); }

bool deliverPhoto(plat::ui::ImagePickerController& picker, const plat::ui::Image& image,
                  std::optional<plat::ui::Image> edited) {
  return picker.finishPicking(image, std::move(edited));
}

bool deliverPhoto(plat::ui::AlbumPicker& picker, const plat::ui::Image& image, plat::ui::ImageOrientation orientation) {
  // Wrapped as a one-photo selection carrying its orientation.
  return picker.finishPicking({{image, orientation}});
}

bool cancelPicker(plat::ui::ImagePickerController& picker) { return picker.cancel(); }

bool cancelPicker(plat::ui::AlbumPicker& picker) { return picker.cancel(); }

bool cropTo(plat::ui::ImageCropper& cropper, plat::ui::Rect square) { return cropper.finishCropping(square); }

bool cancel(plat::ui::ImageCropper& cropper) { return cropper.cancel(); }

bool finishComposer(plat::ui::MessageComposeViewController& composer, plat::ui::MessageComposeResult result) {
  return composer.finish(result);
}

bool finishComposer(plat::ui::MailComposeViewController& composer, plat::ui::MailComposeResult result) {
  return composer.finish(result);
}

}  // namespace jqtest
