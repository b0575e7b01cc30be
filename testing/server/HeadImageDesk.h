// HeadImageDesk: the test server's answers about members' head images (packets 87): storing
// one (a new version each time), fetching one, and the list of members whose image changed
// after a date. Images live in memory; the fixture gives versions and dates but no pictures,
// so a member's image is empty until someone stores one. Runs on the server thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/Bytes.h"
#include "testing/server/Courier.h"
#include "testing/server/DirectoryBook.h"
#include "testing/server/EnterpriseService.h"
#include "testing/server/FieldReader.h"
#include "testing/server/ServerClock.h"

namespace jqtest {

class HeadImageDesk : public EnterpriseService {
 public:
  static constexpr int8_t kSetHeadImage = 22;
  static constexpr int8_t kGetHeadImage = 23;
  static constexpr int8_t kChangeList = 24;

  // All three outlive the desk.
  HeadImageDesk(Courier& courier, const DirectoryBook& book, const ServerClock& clock);

  bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) override;

 private:
  struct HeadImage {
    int32_t version = 0;
    // "yyyy-MM-dd HH:mm:ss" of the last change, in the device's zone.
    std::string date;
    plat::Bytes image;
  };

  void store(int32_t jqid, const Destination& from, FieldReader& in);
  void fetch(int32_t jqid, const Destination& from, FieldReader& in);
  void listChanges(int32_t jqid, const Destination& from, FieldReader& in);

  Courier& courier_;
  const DirectoryBook& book_;
  const ServerClock& clock_;
  std::map<int32_t, HeadImage> images_;
};

}  // namespace jqtest
