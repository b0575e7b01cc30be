/*
 * Keeps copies of the fixture's customer groups and customers and edits them in place. The queries
 * filter those copies by change date, group and text, and both edit paths go through one template
 * that checks, numbers and stamps the record. Groups and customers share one date, newest_, and
 * one number counter, so the clock is always handed the newest date of either kind and generated
 * numbers never repeat across the two.
 */
#include "testing/server/CustomerBook.h"

#include <algorithm>
#include <string>

namespace jqtest {
namespace {

template <class Record>
bool fresh(const Record& record, double lastdate) {
  return lastdate <= 0 ? record.etype != kDeleted : record.editdate > lastdate;
}

template <class Record>
Record* live(std::vector<Record>& records, std::string Record::*key, std::string_view value) {
  // Deleted records stay in the vector, so a lookup by key must skip them.
  const auto found = std::find_if(records.begin(), records.end(), [&](const Record& record) {
    return record.*key == value && record.etype != kDeleted;
  });
  return found == records.end() ? nullptr : &*found;
}

bool holds(const std::string& field, std::string_view text) { return field.find(text) != std::string::npos; }

}  // namespace

CustomerBook::CustomerBook(const DemoOrganisation& organisation, const ServerClock& clock)
    : groups_(organisation.customerGroups), customers_(organisation.customers), clock_(clock) {
  // Starting newest_ at the latest fixture date means the first stamp hands the clock a date no
  // older than any record.
  for (const DemoDepartment& group : groups_) newest_ = std::max(newest_, group.editdate);
  for (const DemoCustomer& customer : customers_) newest_ = std::max(newest_, customer.editdate);
}

std::vector<DemoDepartment> CustomerBook::groupsSince(double lastdate, std::string_view parentno) const {
  std::vector<DemoDepartment> groups;
  for (const DemoDepartment& group : groups_) {
    if (fresh(group, lastdate) && (parentno.empty() || group.parentno == parentno)) groups.push_back(group);
  }
  return groups;
}

std::vector<DemoCustomer> CustomerBook::customersSince(double lastdate, std::string_view deptno) const {
  std::vector<DemoCustomer> customers;
  for (const DemoCustomer& customer : customers_) {
    if (fresh(customer, lastdate) && (deptno.empty() || customer.deptno == deptno)) customers.push_back(customer);
  }
  return customers;
}

std::vector<DemoCustomer> CustomerBook::search(std::string_view text) const {
  std::vector<DemoCustomer> found;
  for (const DemoCustomer& customer : customers_) {
    const bool match = holds(customer.name, text) || holds(customer.phone, text) || holds(customer.company, text);
    // Every field holds an empty text, so an empty search is checked here and matches nothing.
    if (customer.etype != kDeleted && !text.empty() && match) found.push_back(customer);
  }
  return found;
}

int32_t CustomerBook::customerCount(std::string_view deptno) const {
  return static_cast<int32_t>(std::count_if(customers_.begin(), customers_.end(), [&](const DemoCustomer& customer) {
    return customer.deptno == deptno && customer.etype != kDeleted;
  }));
}

int32_t CustomerBook::subGroupCount(std::string_view no) const {
  return static_cast<int32_t>(std::count_if(groups_.begin(), groups_.end(), [&](const DemoDepartment& group) {
    return group.parentno == no && group.etype != kDeleted;
  }));
}

const DemoDepartment* CustomerBook::editGroup(int8_t etype, const DemoDepartment& change) {
  // For every edit type, a non-empty parent number must name a live group.
  if (!change.parentno.empty() && live(groups_, &DemoDepartment::no, change.parentno) == nullptr) return nullptr;
  return apply(groups_, &DemoDepartment::no, etype, change, "g");
}

const DemoCustomer* CustomerBook::editCustomer(int8_t etype, const DemoCustomer& change) {
  return apply(customers_, &DemoCustomer::userid, etype, change, "cu");
}

template <class Record>
Record* CustomerBook::apply(std::vector<Record>& records, std::string Record::*key, int8_t etype,
                            const Record& change, const char* prefix) {
  Record* record = nullptr;
  if (etype == kAdded) {
    // A number held by a live record is refused. A number held only by a deleted record passes
    // here, but the loop below renames it because its count includes deleted records. For example,
    // adding "g5" beside a deleted "g5" yields "g" plus the next counter value.
    if (!(change.*key).empty() && live(records, key, change.*key)) return nullptr;
    records.push_back(change);
    record = &records.back();
    while ((record->*key).empty() || std::count_if(records.begin(), records.end(), [&](const Record& other) {
                                       return other.*key == record->*key;
                                     }) > 1) {
      record->*key = prefix + std::to_string(nextNumber_++);
    }
  } else if (etype == kChanged || etype == kDeleted) {
    record = live(records, key, change.*key);
    if (record == nullptr) return nullptr;
    // A change replaces the whole record, key included. The key is unchanged, because it is how
    // the record was found. The date and type are set below.
    if (etype == kChanged) *record = change;
  } else {
    return nullptr;
  }
  // Each accepted edit, deletes included, gets its date from the clock based on the newest so far.
  // That date then becomes newest_.
  newest_ = clock_.changeDate(newest_);
  record->editdate = newest_;
  record->etype = etype;
  return record;
}

}  // namespace jqtest
