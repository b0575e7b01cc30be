// sqlQuote: a text as an SQL string literal, for the few callers that must write a clause text
// themselves (where clauses, raw SQL): between single quotes, each quote inside doubled.
#pragma once

#include <string>
#include <string_view>

namespace jq {

[[nodiscard]] std::string sqlQuote(std::string_view text);

}  // namespace jq
