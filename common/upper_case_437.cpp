// Upper-casing byte by byte with the platform's code page 437 capitals.
#include "common/upper_case_437.h"

#include "platform/cp437_case.h"

std::string UpperCase437(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(platform::capitalCp437(static_cast<uint8_t>(c)));
    }
    return result;
}
