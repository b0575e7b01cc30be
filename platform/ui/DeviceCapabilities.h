// DeviceCapabilities: what this client's device can do for the system screens: take photos,
// send text messages, send mail. One set per client (an AppContext singleton), all on by
// default; tests turn them off to play a device without them.
#pragma once

#include <memory>

namespace plat::ui {

struct DeviceCapabilities {
  bool camera = true;
  bool textMessages = true;
  bool mail = true;

  // The current context's set.
  [[nodiscard]] static DeviceCapabilities& current();
};

}  // namespace plat::ui
