// Feeds arbitrary bytes to the property-list reader (a stored file may hold anything)
// and writes back whatever it reads, then reads that XML again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto value = plat::parsePropertyList({reinterpret_cast<const char*>(data), size});
  if (!value) return 0;
  if (const auto xml = plat::propertyListXml(*value)) (void)plat::parsePropertyList(*xml);
  return 0;
}
