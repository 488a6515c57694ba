// Upper-casing of whole texts with the code page 437 letter case of the platform layer.
#include "common/upper_case_437.h"

#include "platform/cp437_case.h"

std::string UpperCase437(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(platform::upperCase437(static_cast<unsigned char>(c)));
    }
    return result;
}
