/*
 * Formats printf-style arguments into a std::string: one vsnprintf pass measures the text, a
 * second writes it.
 */
#include "link/StringFormat.h"

#include <cstdio>

namespace jq {

std::string stringWithFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = stringWithFormatV(format, arguments);
  va_end(arguments);
  return text;
}

std::string stringWithFormatV(const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  // Measures on a copy, because vsnprintf consumes the list it is given.
  const int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  // The + 1 is the string's own terminator slot: for "%d" and 42, size is 2 and 3 bytes are
  // written.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

}  // namespace jq
