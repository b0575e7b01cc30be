/*
 * Reads mail ability from the device's capabilities; finish ends the task and hands the result to
 * the delegate if it still exists.
 */
#include "ui/MailComposeViewController.h"

#include "ui/DeviceCapabilities.h"

namespace plat::ui {

bool MailComposeViewController::canSendMail() { return DeviceCapabilities::current().mail; }

bool MailComposeViewController::finish(MailComposeResult result) {
  return endTask([this, result] {
    if (auto listener = delegate()) listener->didFinish(*this, result);
  });
}

}  // namespace plat::ui
