/*
 * Builds log entries stamped when they are created, taking the time from the current client's
 * clock when one exists and from the real clock otherwise.
 */
#include "link/logNode.h"

#include <utility>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"

namespace jq {

logNode::logNode(std::string text) : time(timeNow()), log(std::move(text)) {}

std::string logNode::timeNow() {
  plat::AppContext* context = plat::AppContext::currentOrNull();
  const double now = context != nullptr ? context->clock().now() : plat::Clock::real()->now();
  return plat::formatDate(now, "yyyy/MM/dd HH:mm:ss", "Asia/Shanghai");
}

}  // namespace jq
