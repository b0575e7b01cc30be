/*
 * Turns a HistoryQuery and the record of relayed messages into JSON page texts. select filters,
 * orders and trims the messages; row maps one message to its JSON fields; page wraps a run of rows
 * with the result and the counts. make cuts the selected rows into pages of rowsPerPage rows each.
 * Every page carries the same allcount: the total after trimming.
 */
#include "testing/server/HistoryPages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>

#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "testing/server/EnterprisePackets.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSendTimePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kStatusDelivered = 1;
// The addressee's client sends no receipt again for a row of this status.
constexpr int kStatusReceipted = 2;

std::string sendTime(const RelayedMessage& message) {
  // In the device's zone, as the client turns the text back into its day number.
  return plat::formatDate(message.epochSeconds, kSendTimePattern, "");
}

// "status" is 2 once the message has a receipt, and 1 before that.
Json row(const RelayedMessage& message) {
  Json extras = Json::array();
  for (const std::string& item : message.extras) extras.push_back({{"ex", item}});
  return {{"guid", message.uuidText()}, {"msgid", message.msgid},
          {"msgtxt", message.text},     {"sendtime", sendTime(message)},
          {"msgtype", message.msgtype}, {"ex", std::move(extras)},
          {"fromjqid", message.from},   {"tojqid", message.to},
          {"uuid", message.uuidList},   {"status", message.receipted ? kStatusReceipted : kStatusDelivered}};
}

std::vector<const RelayedMessage*> select(const HistoryQuery& query, int32_t asker,
                                          const std::vector<RelayedMessage>& messages) {
  std::vector<const RelayedMessage*> rows;
  // A room request gets no rows, so make answers it with one empty page of result 0.
  if (query.subType != EnterprisePackets::kPersonalHistory) return rows;
  // Newest first: the record is in arrival order.
  for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
    const bool mine = it->from == asker || it->to == asker;
    const int32_t peer = it->from == asker ? it->to : it->from;
    // A peer of 0 keeps every conversation of the asker.
    if (!mine || (query.peer != 0 && peer != query.peer)) continue;
    // Dates of one pattern compare as texts. A message sent exactly at startdate is kept.
    if (!query.startdate.empty() && sendTime(*it) < query.startdate) continue;
    rows.push_back(&*it);
  }
  // A negative start counts as 0, and a start past the end leaves no rows. For example, 7 rows
  // with start 5 and count 4 leave rows 5 and 6: two rows.
  const size_t start = std::min(rows.size(), static_cast<size_t>(std::max(query.start, 0)));
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(start));
  if (query.count > 0 && rows.size() > static_cast<size_t>(query.count))
    rows.resize(static_cast<size_t>(query.count));
  return rows;
}

// allcount is the total over all pages; count is the number of rows on this page.
std::string page(int result, size_t allcount, std::span<const RelayedMessage* const> rows) {
  Json list = Json::array();
  for (const RelayedMessage* message : rows) list.push_back(row(*message));
  return plat::writeCompact(
      {{"result", result}, {"allcount", allcount}, {"count", rows.size()}, {"msg", std::move(list)}});
}

}  // namespace

std::vector<std::string> HistoryPages::make(const HistoryQuery& query, int32_t asker,
                                            const std::vector<RelayedMessage>& messages, size_t rowsPerPage) {
  // An unreadable condition gets result 1, an allcount of 0 and no rows.
  if (!query.conditionRead) return {page(1, 0, {})};
  const auto rows = select(query, asker, messages);
  if (rows.empty()) return {page(0, 0, {})};
  // A rowsPerPage of 0 is treated as 1.
  const size_t perPage = std::max<size_t>(rowsPerPage, 1);
  std::vector<std::string> pages;
  // For example, 7 rows at 3 per page give pages of 3, 3 and 1 rows, each with allcount 7.
  for (size_t first = 0; first < rows.size(); first += perPage) {
    const size_t n = std::min(perPage, rows.size() - first);
    pages.push_back(page(0, rows.size(), std::span(rows).subspan(first, n)));
  }
  return pages;
}

}  // namespace jqtest
