// Where the dispatcher takes a converter program from: the current directory first, then the
// directory of its own executable; never the search path, so nothing else can be run in its
// place.
#pragma once

#include <string>
#include <string_view>

// The two names a converter program may have: its own and its DOS name.
struct ConverterNames {
    const char* name;
    const char* dosName;
};

constexpr ConverterNames Orlivan = {"orlivan", "ORLIVAN.EXE"};
constexpr ConverterNames Brisolt = {"brisolt", "BRISOLT.EXE"};

// The host path of the converter: the first of `name` and `dosName`, each found whatever its
// letter case, that is an existing entry other than a directory in the current directory
// ("./" + name), and else in `ownDirectory` (a directory path ending with '/', or "" to skip
// it). "" when there is none.
std::string findConverter(const ConverterNames& names, std::string_view ownDirectory);
