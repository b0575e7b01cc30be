// Tab_BusinessCardModel: one business card of tab_BusinessCard (the user's own or one received),
// also carried by a card message. Texts start empty, never missing, so a card is never stored
// with "(null)" in a field.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct Tab_BusinessCardModel {
  // "<Tab_BusinessCardModel: cid = 1; name = ...>", the text a message record stores it as.
  std::string description() const;

  int32_t cid = 0;
  std::string name;
  int32_t sex = 0;  // 0 man, 1 woman
  std::string duty;
  std::string company;
  std::string address;
  std::string mobileTel;  // the key cards are deleted and looked up by
  std::string phoneNum;
  std::string email;
  std::string caption;
  std::string profession;
  std::string web;
  std::string twoCode;
  std::string fax;
  std::string brithday;
  std::string nickName;
  std::string location;
  std::string imgName;
  int32_t state = 0;
  std::string myCaption;  // not stored: used when the card is sent
  int32_t type = 0;       // not stored: card message type used when the card is sent
  int32_t jqid = 0;
};

}  // namespace jq
