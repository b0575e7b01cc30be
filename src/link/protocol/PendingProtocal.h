// PendingProtocal: the stand-in registered for a packet type whose own protocol object is not
// written yet. It holds the type's place in the dispatch order and claims packets of its type
// (returns 1) without reading them, so they are dropped quietly; 0 for any other type.
#pragma once

#include "link/jq_protocal.h"

namespace jq {

class PendingProtocal : public jq_protocal {
 public:
  explicit PendingProtocal(int type) : type_(type) {}

  int type() const override { return type_; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override {
    return isOfType(data, length, type_) ? 1 : 0;
  }

 private:
  const int type_;
};

}  // namespace jq
