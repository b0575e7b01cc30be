/*
 * Renders a business card as one line of text, pairing each stored field's name with its value in
 * declaration order, with numbers written in decimal. myCaption and type are not part of the text.
 */
#include "store/Tab_BusinessCardModel.h"

#include <utility>

namespace jq {

std::string Tab_BusinessCardModel::description() const {
  const std::pair<const char*, std::string> fields[] = {
      {"cid", std::to_string(cid)},    {"name", name},           {"sex", std::to_string(sex)},
      {"duty", duty},                  {"company", company},     {"address", address},
      {"mobileTel", mobileTel},        {"phoneNum", phoneNum},   {"email", email},
      {"caption", caption},            {"profession", profession}, {"web", web},
      {"twoCode", twoCode},            {"fax", fax},             {"brithday", brithday},
      {"nickName", nickName},          {"location", location},   {"imgName", imgName},
      {"state", std::to_string(state)}, {"jqid", std::to_string(jqid)},
  };
  std::string text = "<Tab_BusinessCardModel:";
  const char* separator = " ";
  // Every pair but the first is preceded by "; ", so the text begins "<Tab_BusinessCardModel: cid
  // = 1; name = Ann; sex = 0" and ends with the last pair and ">".
  for (const auto& [field, value] : fields) {
    text += separator;
    text += field;
    text += " = " + value;
    separator = "; ";
  }
  return text + ">";
}

}  // namespace jq
