// The gateway configuration: the settings record, the key=value line reader shared with the
// list files, the command line, loading with its checks and messages, and the listing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "address.h"
#include "platform/buffered_file.h"

// The Internet domain of FidoNet, with its leading point.
inline constexpr const char* DefaultFidoDomain = ".fidonet.org";

constexpr size_t MaxOwnAddresses = 9;
constexpr size_t MaxBoxNames = 9;

// Orlivan's settings, filled once at start and read-only afterwards. Texts are code page 437
// and already cut to their limits; directories end with a separator when not empty.
struct GatewayConfig {
    std::string configFile = "kestrune.cfg";
    bool fastConversion = false;

    std::string zcoutdir;
    std::string fidooutdir;
    std::string fileindir;
    std::string orlivanlog;
    std::string brisoltlog;
    std::string origin = "Fido<->ZConnect Gateway";
    std::string organisation = "Fidonet (private BBS network)";
    // Address slots; a slot whose zone is 0 ends the list. Slot 0 is the main address.
    std::array<FidoAddress, MaxOwnAddresses + 1> zcboxaddress{};
    FidoAddress packetemp{};
    FidoAddress packetabs{};
    // The box names; the first is the main box name.
    std::vector<std::string> zcboxname = {""};
    std::string kestrunename;
    std::string fidodomain = DefaultFidoDomain;  // begins with '.'
    uint32_t maxlaenge = 14000;
    std::string areas = "areas.txt";
    std::string user = "user.txt";
    std::string packetpw;       // at most 8 characters: the packet header's password field
    std::string gateid = "--";  // exactly two characters
    bool specialpacket = false;
    bool convertdot = false;
    bool splitting = false;
    bool areafixhack = false;
    bool nopoints = false;
    bool convertMAUS = false;
    std::string fidobretter = "/FIDO/";  // upper case, begins and ends with '/'
    // The GATE header text of ZConnect replies, built at the end of loading.
    std::string gateHeaderText;

    const FidoAddress& mainAddress() const { return zcboxaddress[0]; }
    const std::string& mainBoxName() const { return zcboxname.front(); }
};

extern GatewayConfig gatewayConfig;

// Result of readKeyValueLine.
enum class LineResult { Setting = 0, EndOfFile = 1, NoSeparator = 2 };

// Reads the next setting line of a text file: blank and comment lines (';' or '#') are passed
// over, physical lines longer than 899 characters are read as several lines, a Ctrl-Z byte ends
// the file. Key and value are cut to `size` characters and stripped of surrounding blanks/tabs.
LineResult readKeyValueLine(platform::InputFile& file, std::string& key, std::string& value,
                            size_t size);

// Parses the command line. False after the usage text has been printed (bad option or a usage
// request); otherwise true with `bufferFile` set (empty when none was named) and
// gatewayConfig.configFile / fastConversion set by -c and -t.
bool parseCommandLine(int argc, const char* const* argv, std::string& bufferFile);

// Loads gatewayConfig.configFile into gatewayConfig (and the box remapping table from its map
// lines). False after the fatal message has been printed to the console's error output.
bool loadConfig();

// Prints the configuration listing, with the lists, to standard output.
void printConfig();

// Cuts a list value into at most 9 words separated by blanks, tabs, ',' and ';'.
bool splitWords(std::string_view value, std::vector<std::string>& words);

// Appends a directory separator to a non-empty text that does not end with one ('/' or '\').
void appendBackslash(std::string& directory);

// Converts to capitals in place: a to z and the code page 437 small letters.
void upperCaseCp437(std::string& text);
