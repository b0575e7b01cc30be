// CustomerDesk: the test server's answers about the customer directory (packets 87): group
// and customer edits (JSON records with "edittype" 0 add, 1 change, 2 delete), the fetch of
// groups and customers changed since a date (group pages then customer pages), the
// customer-only fetch and the customer search ({"search": text} against names, phone numbers
// and companies). Runs on the server thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/server/Courier.h"
#include "testing/server/CustomerBook.h"
#include "testing/server/EnterpriseService.h"
#include "testing/server/FieldReader.h"

namespace jqtest {

class CustomerDesk : public EnterpriseService {
 public:
  static constexpr int8_t kUpdateGroups = 31;
  static constexpr int8_t kUpdateCustomers = 32;
  static constexpr int8_t kGroupsAndCustomers = 33;
  static constexpr int8_t kCustomers = 34;
  static constexpr int8_t kSearch = 35;
  static constexpr size_t kRowsPerPage = 100;

  // Both outlive the desk.
  CustomerDesk(Courier& courier, CustomerBook& book) : courier_(courier), book_(book) {}

  void setRowsPerPage(size_t rows) { rowsPerPage_ = rows; }

  bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) override;

 private:
  void edit(int8_t subType, int32_t jqid, const Destination& from, FieldReader& in);
  void fetch(int8_t subType, int32_t jqid, const Destination& from, FieldReader& in);
  void search(int32_t jqid, const Destination& from, FieldReader& in);

  Courier& courier_;
  CustomerBook& book_;
  size_t rowsPerPage_ = kRowsPerPage;
};

}  // namespace jqtest
