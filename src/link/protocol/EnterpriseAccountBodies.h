// EnterpriseAccountBodies: the bodies of the organisation login, registration, password and
// organisation-type sub-types of packet 87 (1, 2, 3, 9, 12, 19). Writers append everything
// after the sub-type byte (rest length, then body); readers take the body after the sub-type
// byte. Readers never fail: missing bytes read as byteStream gives them, a failure result
// leaves the remaining fields empty, and texts that are not UTF-8 read as "".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "link/byteStream.h"
#include "link/protocol/CompanyTypeBeanModel.h"

namespace jq {

struct RegistReply {
  int32_t result = 0;
  int32_t orgid = 0;
  int32_t version = 0;
};

// Sub-types 2 and 3; only 3 carries a message number.
struct OrganisationLoginReply {
  int32_t result = 0;
  int32_t usertype = 0;
  int32_t orgid = 0;
  int32_t version = 0;
  std::string name;
  std::string shortname;
  std::optional<int32_t> orgmsgid;
};

struct PassWordReply {
  int32_t result = 0;
  int32_t orgid = 0;
  std::string userid;
  int32_t edittype = 0;
};

struct CompanyTypeReply {
  int32_t result = 0;
  std::vector<CompanyTypeBeanModel> CompanyTypes;
};

struct TaxLoginReply {
  int32_t result = 0;
  int32_t orgid = 0;
  int32_t version = 0;
  // What the client state takes from the login JSON: 0 without one.
  int32_t orgmsgid = 0;
  // The JSON "phone", or the number known before when the JSON has none.
  std::string phoneNumber;
  // Absent on a failure result.
  std::optional<nlohmann::ordered_json> exInfos;
};

class EnterpriseAccountBodies {
 public:
  static void writeRegist(byteStream& out, std::string_view name, int8_t operation, int32_t orgid,
                          std::string_view shortname, std::string_view ManagePass,
                          std::string_view UserPass, std::string_view createname,
                          std::string_view createtel, std::string_view createphone,
                          const nlohmann::ordered_json& ex);
  static void writeLogin(byteStream& out, int32_t orgid, std::string_view Pass);
  static void writeSubServerLogin(byteStream& out, int32_t orgid, std::string_view userid,
                                  std::string_view Pass);
  static void writePassWord(byteStream& out, int32_t orgid, std::string_view userid,
                            int8_t edittype, std::string_view oldpass, std::string_view pass);
  // The rest length is 0 although four bytes follow; the server takes it so.
  static void writeCompanyType(byteStream& out);

  static RegistReply readRegist(byteStream& in);
  static OrganisationLoginReply readLogin(byteStream& in);
  static OrganisationLoginReply readSubServerLogin(byteStream& in);
  static PassWordReply readPassWord(byteStream& in);
  static CompanyTypeReply readCompanyType(byteStream& in);
  // `sender` is the reply header's JQ number, `knownPhoneNumber` the client's before the reply.
  static TaxLoginReply readTaxLogin(byteStream& in, int32_t sender,
                                    const std::string& knownPhoneNumber);

 private:
  // The fields 2 and 3 share after a success result.
  static void readOrganisation(byteStream& in, OrganisationLoginReply& reply);
};

}  // namespace jq
