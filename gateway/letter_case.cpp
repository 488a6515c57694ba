// Code page 437 letter case: capitals by the platform's table, the few small letters that lower
// case knows.
#include "gateway/letter_case.h"

#include "platform/upper_case_437.h"

void upperCaseCp437(std::string& text) {
    for (char& c : text) {
        c = platform::capitalLetter437(c);
    }
}

void lowerCaseCp437(std::string& text) {
    for (char& c : text) {
        c = lowerCaseCp437(c);
    }
}
