// printf-style formatting into a std::string.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

}  // namespace platform
