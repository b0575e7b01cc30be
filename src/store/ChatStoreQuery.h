// ChatStoreQuery: one statement of a chat-store table, run the way every such table runs it: a
// connection of its own (JQ_DBConn), the values bound in order, closed when done. A missing text
// is bound as the text "(null)", which stored rows and their readers already hold.
// Results: Outcome.ok false with SQLite's code and message; nothing is thrown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/SqliteDatabase.h"

namespace jq {

using SqlValue = std::variant<int64_t, double, std::string>;

class ChatStoreQuery {
 public:
  struct Outcome {
    bool ok = false;
    int code = 0;
    std::string message;
  };

  // The text as stored for a value that may be missing.
  static std::string text(const std::optional<std::string>& value);

  // Without a path: the signed-in account's chat store.
  explicit ChatStoreQuery(std::optional<std::string> filePath) : filePath_(std::move(filePath)) {}

  // A statement without result rows.
  [[nodiscard]] Outcome exec(std::string_view sql, const std::vector<SqlValue>& values) const;
  // A query; `row` sees each result row in turn.
  [[nodiscard]] Outcome query(std::string_view sql, const std::vector<SqlValue>& values,
                              const std::function<void(const SqliteStatement&)>& row) const;

 private:
  std::optional<std::string> filePath_;
};

}  // namespace jq
