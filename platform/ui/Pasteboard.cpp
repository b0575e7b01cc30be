/*
 * Hands out the current AppContext's single pasteboard, so separate contexts keep separate copied
 * text.
 */
#include "ui/Pasteboard.h"

#include "foundation/AppContext.h"

namespace plat::ui {

std::shared_ptr<Pasteboard> Pasteboard::general() { return AppContext::current().singleton<Pasteboard>(); }

}  // namespace plat::ui
