/*
 * Looks up the current AppContext's single capability set.
 */
#include "ui/DeviceCapabilities.h"

#include "foundation/AppContext.h"

namespace plat::ui {

DeviceCapabilities& DeviceCapabilities::current() { return *AppContext::current().singleton<DeviceCapabilities>(); }

}  // namespace plat::ui
