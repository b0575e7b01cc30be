/*
 * Decodes customer-directory packets, dispatches them by the sub-type in byte 5, and answers
 * through the courier with JSON built from the customer book. Edits apply each record in turn and
 * echo the accepted ones. Fetches send the matching records in pages of rowsPerPage_, while a
 * search answers in one packet. Group records carry counts of live sub-groups and customers, taken
 * from the book when each answer is built.
 */
#include "testing/server/CustomerDesk.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "testing/server/JsonRequest.h"
#include "testing/server/Paging.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// These are the result codes of an answer; an edit batch with any refused record answers kRefused.
constexpr int8_t kDone = 0;
constexpr int8_t kRefused = 1;

std::string text(const Json& record, const char* key) { return plat::textForm(plat::jsonMember(record, key)); }
int32_t integer(const Json& record, const char* key) { return plat::intValue(plat::jsonMember(record, key)); }

// Only the fields a client sends are read. Edit type and date keep their defaults, because the
// book sets them when it applies the edit.
DemoDepartment groupOf(const Json& record) {
  DemoDepartment group;
  group.no = text(record, "deptno");
  group.parentno = text(record, "parentno");
  group.name = text(record, "name");
  group.order = integer(record, "order");
  return group;
}

DemoCustomer customerOf(const Json& record) {
  DemoCustomer customer;
  customer.userid = text(record, "userid");
  customer.deptno = text(record, "deptno");
  customer.name = text(record, "name");
  customer.phone = text(record, "phone");
  customer.tel = text(record, "tel");
  customer.job = text(record, "job");
  customer.usertype = integer(record, "usertype");
  customer.company = text(record, "company");
  customer.address = text(record, "address");
  customer.email = text(record, "email");
  customer.order = integer(record, "order");
  return customer;
}

Json groupJson(const DemoDepartment& group, const CustomerBook& book) {
  return {{"edittype", group.etype},
          {"parentno", group.parentno},
          {"deptno", group.no},
          {"name", group.name},
          {"order", group.order},
          {"deptcount", book.subGroupCount(group.no)},
          {"usercount", book.customerCount(group.no)},
          {"editdate", group.editdate}};
}

// pictype and picname are always sent empty.
Json customerJson(const DemoCustomer& customer) {
  return {{"edittype", customer.etype}, {"deptno", customer.deptno},   {"name", customer.name},
          {"userid", customer.userid},  {"phone", customer.phone},     {"tel", customer.tel},
          {"job", customer.job},        {"usertype", customer.usertype}, {"address", customer.address},
          {"email", customer.email},    {"company", customer.company}, {"pictype", ""},
          {"picname", ""},              {"order", customer.order},     {"editdate", customer.editdate}};
}

template <class Record, class ToJson>
void sendPages(Courier& courier, const Destination& from, int8_t subType, int32_t jqid, int32_t orgid,
               double lastdate, const std::vector<Record>& records, size_t rows, ToJson toJson) {
  for (const auto page : splitPages(records, rows)) {
    Json data = Json::array();
    for (const Record& record : page) data.push_back(toJson(record));
    // allcount is the size of the whole list, repeated on every page; count is the size of this
    // page.
    const Json json = {{"allcount", records.size()}, {"count", page.size()}, {"data", std::move(data)}};
    courier.answer(from, JsonRequest::page(subType, jqid, kDone, orgid, lastdate, json));
  }
}

}  // namespace

bool CustomerDesk::handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) {
  // Byte 5 holds the sub-type, so shorter packets and sub-types outside 31..35 are left unhandled
  // with false.
  if (packet.size() < 6) return false;
  const auto subType = static_cast<int8_t>(packet[5]);
  if (subType < kUpdateGroups || subType > kSearch) return false;
  FieldReader in(packet);
  RequestEnvelope envelope;
  // A packet with this desk's sub-type whose envelope does not read is still claimed with true,
  // but gets no answer.
  if (!envelope.read(in, subType)) return true;
  if (subType == kUpdateGroups || subType == kUpdateCustomers) {
    edit(subType, jqid, from, in);
  } else if (subType == kSearch) {
    search(jqid, from, in);
  } else {
    fetch(subType, jqid, from, in);
  }
  return true;
}

void CustomerDesk::edit(int8_t subType, int32_t jqid, const Destination& from, FieldReader& in) {
  const auto request = JsonRequest::read(in);
  if (!request) return;
  int8_t result = kDone;
  Json data = Json::array();
  double editdate = 0;
  // Records are applied one at a time in order, and a refused one does not stop the rest. The
  // answer can therefore list accepted records while reporting kRefused. A request without "data"
  // applies nothing and answers kDone with an empty list.
  for (const Json& record : Json(request->json.value("data", Json::array()))) {
    const auto etype = static_cast<int8_t>(integer(record, "edittype"));
    std::optional<Json> done;
    if (subType == kUpdateGroups) {
      if (const DemoDepartment* group = book_.editGroup(etype, groupOf(record))) {
        done = groupJson(*group, book_);
        // editdate ends as the date of the last accepted record, or 0 when none was accepted.
        editdate = group->editdate;
      }
    } else if (const DemoCustomer* customer = book_.editCustomer(etype, customerOf(record))) {
      done = customerJson(*customer);
      editdate = customer->editdate;
    }
    if (done) {
      data.push_back(std::move(*done));
    } else {
      result = kRefused;
    }
  }
  // The request's "id" is echoed back, or an empty text when it had none.
  const Json json = {{"id", request->json.value("id", Json(""))}, {"editdate", editdate}, {"data", std::move(data)}};
  courier_.answer(from, JsonRequest::reply(subType, jqid, result, request->orgid, json));
}

void CustomerDesk::fetch(int8_t subType, int32_t jqid, const Destination& from, FieldReader& in) {
  const int32_t orgid = in.int32();
  const std::string group = in.text8();
  const double lastdate = in.float64();
  // A trailing text field is read only to be skipped. If any field ran short, ok() fails and no
  // answer is sent.
  in.text16();
  if (!in.ok()) return;
  // A combined fetch sends the group pages first. The group number filters groups by parent and
  // customers by group.
  if (subType == kGroupsAndCustomers) {
    sendPages(courier_, from, kGroupsAndCustomers, jqid, orgid, lastdate, book_.groupsSince(lastdate, group),
              rowsPerPage_, [this](const DemoDepartment& record) { return groupJson(record, book_); });
  }
  // Customer pages always carry the kCustomers sub-type, also when answering a kGroupsAndCustomers
  // request.
  sendPages(courier_, from, kCustomers, jqid, orgid, lastdate, book_.customersSince(lastdate, group), rowsPerPage_,
            customerJson);
}

void CustomerDesk::search(int32_t jqid, const Destination& from, FieldReader& in) {
  const auto request = JsonRequest::read(in);
  if (!request) return;
  const auto found = book_.search(text(request->json, "search"));
  Json data = Json::array();
  for (const DemoCustomer& customer : found) data.push_back(customerJson(customer));
  // Search results are not paged, so allcount and count are both the number found.
  const Json json = {{"allcount", found.size()}, {"count", found.size()}, {"data", std::move(data)}};
  courier_.answer(from, JsonRequest::reply(kSearch, jqid, kDone, request->orgid, json));
}

}  // namespace jqtest
