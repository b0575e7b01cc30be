// StringFormat: printf-style formatting into a std::string (the logs' format arguments).
// Never fails: a format the C library rejects gives an empty text.
#pragma once

#include <cstdarg>
#include <string>

namespace jq {

std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string stringWithFormatV(const char* format, va_list arguments)
    __attribute__((format(printf, 1, 0)));

}  // namespace jq
