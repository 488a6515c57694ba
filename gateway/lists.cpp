// The area list, the user list and the box remapping table: loading and look-ups.
#include "gateway/lists.h"

#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/key_value_line.h"
#include "gateway/letter_case.h"
#include "gateway/text.h"

// Fills three in-memory tables and answers look-ups by walking them from the front, so the
// earliest matching row wins. The two list loaders share one template: each clears its table, then
// hands over a lambda that stores one row per setting line. Remapping rows arrive line by line
// through addMapLine and accumulate in file order of the calls. Look-ups see whatever the tables
// hold at that moment, so loading has to come first.
AreaTable areaTable;
UserTable userTable;
BoxRemapTable boxRemapTable;

namespace {

// What differs between the two list files.
struct ListFile {
    // Borrowed, not copied: the configuration string must outlive the load.
    const std::string& name;
    size_t maxRows;
    const char* openFailed;
    const char* invalid;
    const char* tooMany;
};

// A message about a list file, followed by the line naming the file and, when a line is meant,
// its number and the line as read.
void warnAbout(const ListFile& list, const char* message, const LinePlace* place) {
    // Passed as an argument, so a '%' in a message could never be taken as a conversion.
    logMessage("", "%s", message);
    if (place == nullptr) {
        logMessage("", "Datei %s", list.name.c_str());
    } else {
        logMessage("", "Datei %s, Zeile %u: %s", list.name.c_str(), place->number,
                   place->text.c_str());
    }
}

// Reads the rows of a list file; `addRow` stores one. The rows behind a full table are not read.
template <typename AddRow>
bool loadList(const ListFile& list, AddRow addRow) {
    platform::InputFile file;
    if (!file.open(list.name)) {
        warnAbout(list, list.openFailed, nullptr);
        return false;
    }
    std::string key;
    std::string value;
    // One record for the whole file; the line number continues from it.
    LinePlace place;
    size_t rows = 0;
    for (;;) {
        switch (readKeyValueLine(file, key, value, MaxLineField, place)) {
            case LineResult::EndOfFile:
                return true;
            case LineResult::NoSeparator:
                // Rows stored before the bad line stay in the table although the load fails.
                warnAbout(list, list.invalid, &place);
                return false;
            case LineResult::Setting:
                break;
        }
        // Tested after a further setting was read, so a file with exactly maxRows rows gives no
        // warning: with 499 allowed, the 500th setting triggers it, and the load still counts as
        // successful.
        if (rows == list.maxRows) {
            warnAbout(list, list.tooMany, &place);
            return true;
        }
        addRow(std::move(key), std::move(value));
        ++rows;
    }
}

std::string_view withoutLeadingPoint(std::string_view part) {
    if (!part.empty() && part.front() == '.') {
        part.remove_prefix(1);
    }
    return part;
}

}  // namespace

bool loadAreaList() {
    // The literal is split after \x94 because the following "ff" would otherwise be read as more
    // hex digits.
    const ListFile list{gatewayConfig.areas, MaxAreas,
                        "Die Areainformationsdatei konnte nicht ge\x94"
                        "ffnet werden!",
                        "Die Areainformationsdatei ist ung\x81ltig!",
                        "Warnung: Zu viele Eintr\x84ge in der Arealiste!"};
    areaTable.clear();
    return loadList(list, [](std::string key, std::string value) {
        upperCaseCp437(key);
        upperCaseCp437(value);
        areaTable.push_back({std::move(key), std::move(value)});
    });
}

bool loadUserList() {
    const ListFile list{gatewayConfig.user, MaxUsers,
                        "Die Userinformationsdatei konnte nicht ge\x94"
                        "ffnet werden!",
                        "Die Userinformationsdatei ist ung\x81ltig!",
                        "Warnung: Zu viele Eintr\x84ge in der Usertabelle!"};
    userTable.clear();
    return loadList(list, [](std::string key, std::string value) {
        userTable.push_back({std::move(key), std::move(value)});
    });
}

bool addMapLine(std::string_view value) {
    // A value that begins with a blank yields an empty first part and is refused below.
    const size_t blank = value.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return false;
    }
    size_t zcStart = blank;
    while (zcStart < value.size() && isBlankOrTab(value[zcStart])) {
        ++zcStart;
    }
    const std::string fido(withoutLeadingPoint(value.substr(0, blank)));
    const std::string zc(withoutLeadingPoint(value.substr(zcStart)));
    if (fido.empty() || zc.empty()) {
        return false;
    }
    // A node row for the host ending also maps the node's points (p7.box becomes p7.f5...).
    const char kind = platform::asciiLower(fido.front());
    // The first letter picks the rows: n or z gives a '.' row, p an '@' row, f both, or just the
    // '@' row when nopoints is set at the time of the call.
    const bool hostEnding = kind == 'n' || kind == 'z' || (kind == 'f' && !gatewayConfig.nopoints);
    const bool wholeHost = kind == 'p' || kind == 'f';
    if (!hostEnding && !wholeHost) {
        return false;
    }
    // A line is taken whole or not at all.
    const size_t needed = (hostEnding ? 1 : 0) + (wholeHost ? 1 : 0);
    // With 498 rows stored, an f line needing two is refused while a p line still fits.
    if (boxRemapTable.size() + needed > MaxBoxRemaps) {
        return false;
    }
    if (hostEnding) {
        boxRemapTable.push_back({"." + fido, "." + zc});
    }
    if (wholeHost) {
        boxRemapTable.push_back({"@" + fido, "@" + zc});
    }
    return true;
}

// The pointer refers into the vector and goes stale when the table is reloaded.
const AreaEntry* findAreaForBoard(std::string_view board) {
    for (const AreaEntry& row : areaTable) {
        if (platform::equalIgnoringCase(row.zcBoard, board)) {
            return &row;
        }
    }
    return nullptr;
}

const UserEntry* findFidoNameForUser(std::string_view zcAddress) {
    for (const UserEntry& row : userTable) {
        if (platform::equalIgnoringCase(row.zcAddress, zcAddress)) {
            return &row;
        }
    }
    return nullptr;
}

bool remapZcHost(std::string& host) {
    for (const BoxRemapEntry& row : boxRemapTable) {
        const std::string_view zc = row.zcPart;
        const std::string_view fido = row.fidoPart;
        // Guards front() and the size() - 1 below, which would wrap on an empty part.
        if (zc.empty() || fido.empty()) {
            continue;
        }
        if (zc.front() == '@' && platform::equalIgnoringCase(host, zc.substr(1))) {
            // The leading '@' is a marker and does not count towards the length.
            if (fido.size() - 1 > MaxHostLength) {
                return false;
            }
            host.assign(fido.substr(1));
            return true;
        }
        if (zc.front() == '.' && endsWithIgnoreCase(host, zc)) {
            // Host a.box.zer with zc .box.zer and fido .f5.n2 keeps 9 - 8 = 1 character and
            // becomes a.f5.n2.
            const size_t kept = host.size() - zc.size();
            if (kept + fido.size() > MaxHostLength) {
                return false;
            }
            host.replace(kept, std::string::npos, fido);
            return true;
        }
    }
    return false;
}
