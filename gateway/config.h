// The gateway configuration: the settings record that both converters read, and loading it
// from the configuration file with its checks and messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/address.h"
#include "gateway/config_names.h"

// The Internet domain suffix of Z-Netz boxes, with its leading point.
inline constexpr const char* ZnetzInternetSuffix = ".zer.sub.org";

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
    std::string origin = DefaultOrigin;
    std::string organisation = DefaultOrganisation;
    // Address slots; a slot whose zone is 0 ends the list. Slot 0 is the main address.
    std::array<FidoAddress, MaxOwnAddresses + 1> zcboxaddress{};
    FidoAddress packetemp{};
    FidoAddress packetabs{};
    // The box names; the first is the main box name.
    std::vector<std::string> zcboxname = {""};
    std::string kestrunename;
    std::string fidodomain = DefaultFidoDomain;  // begins with '.'
    uint32_t maxlaenge = DefaultMaxLen;
    std::string areas = DefaultAreas;
    std::string user = DefaultUser;
    std::string packetpw;                // at most 8 characters: the packet header's password field
    std::string gateid = DefaultGateId;  // exactly two characters
    std::string chrs;  // the CHRS kludge's character set, "IBMPC"; empty: no kludge
    bool specialpacket = false;
    bool convertdot = false;
    bool splitting = false;
    bool areafixhack = false;
    bool nopoints = false;
    bool convertMAUS = false;
    std::string fidobretter = DefaultFidoBretter;  // upper case, begins and ends with '/'
    // The GATE header text of ZConnect replies, built at the end of loading.
    std::string gateHeaderText;

    const FidoAddress& mainAddress() const { return zcboxaddress[0]; }
    const std::string& mainBoxName() const { return zcboxname.front(); }
};

extern GatewayConfig gatewayConfig;

// Loads gatewayConfig.configFile into gatewayConfig (and the box remapping table from its map
// lines). False after the fatal message has been printed to the console's error output.
[[nodiscard]] bool loadConfig();
