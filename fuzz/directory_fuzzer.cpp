// Offers arbitrary bytes to every reader of the organisation directory bodies of packet 87, as
// they would arrive after the sub-type byte: lists, sync pages and pushes from the server.
//
// Input: the first byte picks the reader, the remaining bytes are the body.
#include <cstddef>
#include <cstdint>

#include "link/byteStream.h"
#include "link/protocol/EnterpriseDirectoryBodies.h"

namespace {

using Bodies = jq::EnterpriseDirectoryBodies;

void readAs(uint8_t reader, jq::byteStream& in) {
  switch (reader % 9) {
    case 0:
      (void)Bodies::readDirectoryUpdate(in);
      break;
    case 1:
      (void)Bodies::readDepartmentInformation(in);
      break;
    case 2:
      (void)Bodies::readMemberInformation(in);
      break;
    case 3:
      (void)Bodies::readCompanyInformation(in);
      break;
    case 4:
      (void)Bodies::readDepartmentSyncPage(in);
      break;
    case 5:  // extras read as JSON
      (void)Bodies::readMemberSyncPage(in, "5.6.0215");
      break;
    case 6:  // extras kept as text
      (void)Bodies::readMemberSyncPage(in, "5.0.0802");
      break;
    case 7:
      (void)Bodies::readModifyStaff(in, 880002);
      break;
    default:
      (void)Bodies::readDepartmentChanged(in);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > INT32_MAX) return 0;
  jq::byteStream in(data + 1, static_cast<int32_t>(size - 1));
  readAs(data[0], in);
  return 0;
}
