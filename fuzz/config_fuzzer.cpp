// Fuzzes the configuration loader over arbitrary file contents. A configuration that loads is
// checked for what the converter relies on, listed, and used for a few conversions of names,
// recipients and boards, so that settings and map lines meet the code that uses them.
#include <string>

#include "converter/message_id.h"
#include "converter/names.h"
#include "fuzz/fuzz_support.h"
#include "gateway/board.h"
#include "gateway/config_listing.h"
#include "platform/path.h"

namespace {

constexpr const char* ConfigFileName = "kestrune.cfg";

// An empty text passes here, so a directory that must be set needs its own emptiness check beside
// this one, as zcoutdir and fidooutdir have and fileindir does not.
bool isDirectoryText(const std::string& text, size_t limit) {
    return text.size() <= limit && (text.empty() || platform::endsWithSeparator(text));
}

void checkSettings() {
    const GatewayConfig& c = gatewayConfig;
    FUZZ_CHECK(!c.zcoutdir.empty() && isDirectoryText(c.zcoutdir, 199), "zcoutdir");
    FUZZ_CHECK(!c.fidooutdir.empty() && isDirectoryText(c.fidooutdir, 199), "fidooutdir");
    FUZZ_CHECK(isDirectoryText(c.fileindir, 199), "fileindir");
    FUZZ_CHECK(c.orlivanlog.size() <= 199 && c.brisoltlog.size() <= 199, "log names");
    FUZZ_CHECK(c.areas.size() <= 199 && c.user.size() <= 199, "list names");
    FUZZ_CHECK(c.origin.size() <= 79 && c.organisation.size() <= 79, "origin texts");
    FUZZ_CHECK(!c.kestrunename.empty() && c.kestrunename.size() <= 39, "kestrunename");
    FUZZ_CHECK(c.packetpw.size() <= 8, "packetpw of %zu", c.packetpw.size());
    FUZZ_CHECK(c.gateid.size() == 2, "gateid of %zu", c.gateid.size());
    // The emptiness test has to stay first, because front() on an empty string is undefined.
    FUZZ_CHECK(!c.fidodomain.empty() && c.fidodomain.front() == '.' && c.fidodomain.size() <= 39,
               "fidodomain '%s'", c.fidodomain.c_str());
    // A lone "/" passes, being first and last character at once.
    FUZZ_CHECK(c.fidobretter.size() >= 1 && c.fidobretter.front() == '/' &&
                   c.fidobretter.back() == '/' && c.fidobretter.size() <= 39,
               "fidobretter '%s'", c.fidobretter.c_str());
    FUZZ_CHECK(!c.zcboxname.empty() && c.zcboxname.size() <= MaxBoxNames, "%zu box names",
               c.zcboxname.size());
    FUZZ_CHECK(c.mainAddress().zone != 0 && c.packetemp.zone != 0 && c.packetabs.zone != 0,
               "addresses");
    FUZZ_CHECK(c.maxlaenge != 0, "maxlaenge");
    FUZZ_CHECK(boxRemapTable.size() <= MaxBoxRemaps, "%zu remappings", boxRemapTable.size());
    for (const BoxRemapEntry& row : boxRemapTable) {
        // Stops the run before the indexing below or the substr(1) in convertProbes meets a part
        // without a name behind its first character.
        FUZZ_CHECK(row.fidoPart.size() >= 2 && row.zcPart.size() >= 2, "short remapping");
        FUZZ_CHECK(
            row.fidoPart[0] == row.zcPart[0] && (row.zcPart[0] == '@' || row.zcPart[0] == '.'),
            "remapping '%s' '%s'", row.fidoPart.c_str(), row.zcPart.c_str());
    }
}

// A refused recipient is a valid outcome; the name limit is checked only after a successful
// conversion.
void checkRecipient(std::string recipient) {
    std::string toName;
    FidoAddress dest;
    if (convertRecipient(recipient, toName, dest)) {
        FUZZ_CHECK(toName.size() <= FidoNameLimit, "to-name of %zu", toName.size());
    }
}

// Conversions whose outcome depends on the settings just loaded.
void convertProbes() {
    const GatewayConfig& c = gatewayConfig;
    for (const std::string& box : c.zcboxname) {
        std::string fromName;
        convertSender("hugo@" + box + " (Hugo)", fromName);
        FUZZ_CHECK(fromName.size() <= FidoNameLimit, "from-name of %zu", fromName.size());
    }
    for (const BoxRemapEntry& row : boxRemapTable) {
        checkRecipient("Hugo_Hase@" + row.zcPart.substr(1));
        checkRecipient("Hugo_Hase@p7" + row.zcPart);
    }
    checkRecipient("Hugo_Hase@f5.n240.z2" + c.fidodomain);
    std::string areaTag;
    // The prefix already ends with '/', so "/" gives "/flea_ger".
    FUZZ_CHECK(convertBoard(c.fidobretter + "flea_ger", areaTag), "a board under the prefix");
    FUZZ_CHECK(areaTag.size() <= 99, "area tag of %zu", areaTag.size());
    // The leading dot of fidodomain is dropped, since the domain follows '@' directly here. The
    // outcome is not checked.
    convertMessageId(areaTag, "MSGID_2=3A240=2F5_1a2b3c4d@" + c.fidodomain.substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The globals outlive a call, so without this reset settings and remappings of an earlier
    // input could leak in, and a finding would not reproduce from its input alone.
    fuzz::resetConverterState();
    fuzz::writeFile(ConfigFileName, fuzz::asText(data, size));
    // A configuration that does not load ends the input without a finding.
    if (!loadConfig()) {
        return 0;
    }
    // Runs before the probes because they build their texts on these rules: substr(1), for
    // instance, throws on an empty string.
    checkSettings();
    printConfig();
    convertProbes();
    return 0;
}
