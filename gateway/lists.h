// The area list, the user list and the box remapping table, with their look-ups.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr size_t MaxAreas = 499;
constexpr size_t MaxUsers = 999;
constexpr size_t MaxBoxRemaps = 499;
// The longest host name a remapping may produce.
constexpr size_t MaxHostLength = 199;

struct AreaEntry {
    std::string fidoArea;  // upper case
    std::string zcBoard;   // upper case
};

struct UserEntry {
    std::string zcAddress;
    std::string fidoName;
};

struct BoxRemapEntry {
    std::string fidoPart;  // begins with '@' (a whole host) or '.' (a host ending)
    std::string zcPart;    // with the same leading character
};

using AreaTable = std::vector<AreaEntry>;
using UserTable = std::vector<UserEntry>;
using BoxRemapTable = std::vector<BoxRemapEntry>;

extern AreaTable areaTable;
extern UserTable userTable;
extern BoxRemapTable boxRemapTable;

// Load the files named by the settings `areas` and `user`; false after the fatal message.
[[nodiscard]] bool loadAreaList();
[[nodiscard]] bool loadUserList();

// Adds the remapping rows of one map value; false when it is refused (malformed or table full).
[[nodiscard]] bool addMapLine(std::string_view value);

// The first row whose board (or address) equals the text, letters a to z in either case; or null.
const AreaEntry* findAreaForBoard(std::string_view board);
const UserEntry* findFidoNameForUser(std::string_view zcAddress);

// Rewrites a host name by the first matching remapping row; false when no row matched or the
// rewritten name would be longer than MaxHostLength (the host is then unchanged).
[[nodiscard]] bool remapZcHost(std::string& host);
