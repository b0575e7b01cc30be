/*
 * Reads text-message ability from the device's capabilities; finish ends the task and hands the
 * result to the delegate if it still exists.
 */
#include "ui/MessageComposeViewController.h"

#include "ui/DeviceCapabilities.h"

namespace plat::ui {

bool MessageComposeViewController::canSendText() { return DeviceCapabilities::current().textMessages; }

bool MessageComposeViewController::finish(MessageComposeResult result) {
  return endTask([this, result] {
    if (auto listener = delegate()) listener->didFinish(*this, result);
  });
}

}  // namespace plat::ui
