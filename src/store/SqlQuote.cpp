/*
 * Quoting example: the text it's becomes 'it''s', and an empty text becomes ''.
 */
#include "store/SqlQuote.h"

namespace jq {

std::string sqlQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace jq
