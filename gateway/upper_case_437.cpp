// Upper-casing of whole texts with the code page 437 letter table of platform/.
#include "gateway/upper_case_437.h"

#include "platform/upper_case_437.h"

std::string UpperCase437(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = platform::upperCase437(c);
    }
    return result;
}
