// SessionKeys: the user-defaults keys of the signed-in session that the link reads and the
// application shell writes. One place, so a typo cannot split a key in two.
#pragma once

namespace jq::SessionKeys {

inline constexpr const char* jqid = "jqid";
inline constexpr const char* phoneNumber = "phoneNumber";
inline constexpr const char* loginorgid = "loginorgid";
inline constexpr const char* loginInfo = "loginInfo";
inline constexpr const char* defaultUUID = "defaultUUID";

}  // namespace jq::SessionKeys
