/*
 * Reads all four head fields before checking any of them, so sender and subType hold what was read
 * even when read returns false.
 */
#include "testing/server/RequestEnvelope.h"

namespace jqtest {

bool RequestEnvelope::read(FieldReader& in, int8_t expectedSubType) {
  const int8_t type = in.int8();
  sender = in.int32();
  subType = in.int8();
  in.int32();
  return in.ok() && type == kEnterprise && subType == expectedSubType;
}

}  // namespace jqtest
