/*
 * Converts text-list fields to and from their colon-joined stored form, and also reads the
 * bracketed "(a, b)" form.
 */
#include "store/DBColumn.h"


#include "link/Loger.h"

namespace jq {
namespace dbvalue {
namespace {

constexpr const char* kFile = "src/store/DBColumn.cpp";

}  // namespace

// substr with npos takes the rest of the text, so "a::b" gives a, an empty item and b, and "a:"
// gives a and an empty item.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t colon = text.find(':', start);
    items.push_back(text.substr(start, colon - start));
    if (colon == std::string::npos) return items;
    start = colon + 1;
  }
}

std::string join(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ':';
    text += items[i];
  }
  return text;
}

std::string joinTextList(const std::optional<std::vector<std::string>>& items) {
  return items ? join(*items) : std::string();
}

std::optional<std::vector<std::string>> splitTextList(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // This is caught before split, which would turn the empty text into one empty item, so an empty
  // list written as "" reads back empty.
  if (text->empty()) return std::vector<std::string>();
  if (text->size() < 2 || text->front() != '(' || text->back() != ')') return split(*text);
  // Rows written by the old store hold the list's printed description.
  if (text->find('\n') != std::string::npos) {
    Loger::warningAt(kFile, __LINE__, "list text with line breaks: %s", text->c_str());
  }
  // Example: "(\n a,\n \"b c\"\n)" cleans to "a:bc" and gives a and bc, so blanks inside an item
  // are lost as well.
  std::string cleaned;
  for (char c : *text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '"' || c == '(' || c == ')') continue;
    cleaned += c == ',' ? ':' : c;
  }
  if (cleaned.empty()) return std::vector<std::string>();
  return split(cleaned);
}

}  // namespace dbvalue
}  // namespace jq
