// logNode: one message kept by Loger, with the time it was made ("yyyy/MM/dd HH:mm:ss" in
// Asia/Shanghai, from the current client's clock, or the real clock outside any client).
#pragma once

#include <string>

namespace jq {

struct logNode {
  explicit logNode(std::string text);

  static std::string timeNow();

  std::string time;
  std::string log;
};

}  // namespace jq
