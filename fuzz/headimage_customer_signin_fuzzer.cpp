// Feeds arbitrary reply bodies to every reader of the head-image and people-search, customer
// directory and attendance sign-in sub-types of the enterprise packet (87).
//
// Input: the first byte is the sub-type when it is one of these, else it picks one by rank;
// the remaining bytes are the body after the sub-type byte.
#include <array>
#include <cstddef>
#include <cstdint>

#include "link/byteStream.h"
#include "link/protocol/EnterpriseCustomerBodies.h"
#include "link/protocol/EnterpriseHeadImageBodies.h"
#include "link/protocol/EnterpriseSignInBodies.h"

namespace {

constexpr std::array<uint8_t, 11> kSubTypes = {22, 23, 24, 27, 31, 32, 33, 34, 35, 36, 38};

uint8_t subTypeFor(uint8_t chooser) {
  for (const uint8_t subType : kSubTypes) {
    if (subType == chooser) return subType;
  }
  return kSubTypes[chooser % kSubTypes.size()];
}

void read(uint8_t subType, jq::byteStream& in) {
  using jq::EnterpriseCustomerBodies;
  using jq::EnterpriseHeadImageBodies;
  using jq::EnterpriseSignInBodies;
  switch (subType) {
    case 22: (void)EnterpriseHeadImageBodies::readHeadImageSet(in); break;
    case 23: (void)EnterpriseHeadImageBodies::readHeadImage(in); break;
    case 24: (void)EnterpriseHeadImageBodies::readHeadImageChangeList(in); break;
    case 27: (void)EnterpriseHeadImageBodies::readSearchPeople(in); break;
    case 31:
    case 32: (void)EnterpriseCustomerBodies::readCRMUpdate(in); break;
    case 33: (void)EnterpriseCustomerBodies::readCRMDepartmentPage(in); break;
    case 34: (void)EnterpriseCustomerBodies::readCRMMemberPage(in); break;
    case 35: (void)EnterpriseCustomerBodies::readCRMSearch(in); break;
    case 36: (void)EnterpriseSignInBodies::readSignIn(in); break;
    default: (void)EnterpriseSignInBodies::readSignInHistory(in); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  jq::byteStream in(data + 1, static_cast<int32_t>(size - 1));
  read(subTypeFor(data[0]), in);
  return 0;
}
