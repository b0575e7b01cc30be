// The values of a message record's integer fields: kind (type), state, content type (msgtype)
// and direction (who). Stored rows and peers use these numbers, so they never change.
#pragma once

#include <cstdint>

namespace jq {

enum class MessageKind : int32_t {
  Chat = 1,                 // text, voice, image, file, location, call record
  BusinessCard = 2,
  RoomJoinRequest = 3,      // msg "room:name:sex:address:text"
  CardExchangeRequest = 4,  // msg "name:sex:address:company"
  RoomJoinReply = 5,
  ServerRequestToAdmin = 6,
  AdminReply = 8,
  RecommendationAccepted = 9,
  AdminReplyToInviter = 11,
  OrganisationNotice = 12,
};

enum class MessageState : int32_t {
  Sending = 1,
  Acknowledged = 2,
  Failed = 3,    // after five resends
  Unread = 4,    // on a call record: a missed call not yet seen
  Read = 5,
};

enum class MessageContentType : int32_t {
  BusinessCard = -1,
  Text = 0,
  Voice = 1,
  Image = 2,
  File = 3,
  Location = 5,
};

enum class MessageDirection : int32_t {
  Sent = 1,  // also from the user's other devices
  Received = 2,
};

}  // namespace jq
