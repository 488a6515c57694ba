// Fuzzes the loaders of the area list and the user list over arbitrary file contents (the same
// bytes as both files); the tables that load are checked, looked up and listed.
#include <string>

#include "fuzz/fuzz_support.h"
#include "gateway/config_listing.h"
#include "platform/ascii_case.h"

namespace {

// The emptiness test has to stand before front() and back(), which are undefined for an empty
// string. Blanks and tabs inside the text are allowed.
bool isTrimmed(const std::string& text) {
    return text.size() <= 499 && (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                                   text.back() != ' ' && text.back() != '\t'));
}

// Look-ups are tried for the first rows and the last, which keeps a full table fast.
bool isProbedRow(size_t index, size_t size) {
    // With 1000 rows, rows 0 to 19 and row 999 are looked up; a table of 20 rows or fewer is
    // probed in full.
    return index < 20 || index + 1 == size;
}

// Covers ASCII letters alone, so a small umlaut in code page 437 passes unnoticed.
bool hasSmallLetter(const std::string& text) {
    return text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
}

// Runs whether or not loadAreaList succeeded, so the limits must also hold for whatever a failed
// load leaves in areaTable.
void checkAreas() {
    FUZZ_CHECK(areaTable.size() <= MaxAreas, "%zu areas", areaTable.size());
    for (size_t i = 0; i < areaTable.size(); ++i) {
        const AreaEntry& row = areaTable[i];
        FUZZ_CHECK(isTrimmed(row.fidoArea) && isTrimmed(row.zcBoard), "area row not trimmed");
        FUZZ_CHECK(!hasSmallLetter(row.fidoArea) && !hasSmallLetter(row.zcBoard),
                   "area row not in capitals");
        if (!isProbedRow(i, areaTable.size())) {
            continue;
        }
        // A board may be listed in two rows and the look-up may return the other one, so the names
        // are compared and not the row addresses.
        const AreaEntry* found = findAreaForBoard(row.zcBoard);
        FUZZ_CHECK(found != nullptr && platform::equalIgnoringCase(found->zcBoard, row.zcBoard),
                   "area row not found");
    }
}

void checkUsers() {
    FUZZ_CHECK(userTable.size() <= MaxUsers, "%zu users", userTable.size());
    for (size_t i = 0; i < userTable.size(); ++i) {
        const UserEntry& row = userTable[i];
        FUZZ_CHECK(isTrimmed(row.zcAddress) && isTrimmed(row.fidoName), "user row not trimmed");
        if (!isProbedRow(i, userTable.size())) {
            continue;
        }
        // As with the areas, an address listed twice may lead to another row with the same
        // zcAddress.
        const UserEntry* found = findFidoNameForUser(row.zcAddress);
        FUZZ_CHECK(found != nullptr && platform::equalIgnoringCase(found->zcAddress, row.zcAddress),
                   "user row not found");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    // Written once, since an input replaces just areas.txt and user.txt.
    fuzz::writeFile("kestrune.cfg", fuzz::readSourceFile("tests/fixtures/gateway/KESTRUNE.CFG"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Has to come before loadConfig, which does not clear gatewayConfig itself: flag lines can
    // switch a flag on but not off, so settings would carry over between inputs.
    fuzz::resetConverterState();
    FUZZ_CHECK(loadConfig(), "the test gateway's configuration does not load");
    fuzz::writeFile("areas.txt", fuzz::asText(data, size));
    fuzz::writeFile("user.txt", fuzz::asText(data, size));
    const bool areasLoaded = loadAreaList();
    const bool usersLoaded = loadUserList();
    checkAreas();
    checkUsers();
    if (areasLoaded && usersLoaded) {
        printConfig();
    }
    return 0;
}
