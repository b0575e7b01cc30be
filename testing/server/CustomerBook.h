// CustomerBook: the customer directory the test server answers from: the demo fixture's
// customer groups and customers as clients have changed them. Edits carry whole records and
// replace them; like the staff directory, a change gets a new change date and a deleted record
// stays, marked, for syncs since an earlier date.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "testing/server/DemoOrganisation.h"
#include "testing/server/ServerClock.h"

namespace jqtest {

class CustomerBook {
 public:
  // `clock` outlives the book.
  CustomerBook(const DemoOrganisation& organisation, const ServerClock& clock);

  // Changed after `lastdate` (deleted ones only when it is above 0); with a group number,
  // only the groups under it and the customers in it.
  std::vector<DemoDepartment> groupsSince(double lastdate, std::string_view parentno) const;
  std::vector<DemoCustomer> customersSince(double lastdate, std::string_view deptno) const;
  // Live customers whose name, phone or company holds `text`.
  std::vector<DemoCustomer> search(std::string_view text) const;
  int32_t customerCount(std::string_view deptno) const;
  int32_t subGroupCount(std::string_view no) const;

  // `etype` kAdded (an empty number gets a new one), kChanged or kDeleted of a live record.
  // The record as it is now; nullptr when refused.
  const DemoDepartment* editGroup(int8_t etype, const DemoDepartment& change);
  const DemoCustomer* editCustomer(int8_t etype, const DemoCustomer& change);

 private:
  template <class Record>
  Record* apply(std::vector<Record>& records, std::string Record::*key, int8_t etype, const Record& change,
                const char* prefix);

  std::vector<DemoDepartment> groups_;
  std::vector<DemoCustomer> customers_;
  const ServerClock& clock_;
  double newest_ = 0;
  int32_t nextNumber_ = 1;
};

}  // namespace jqtest
