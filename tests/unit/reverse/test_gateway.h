// The settings and lists of the end-to-end fixture's gateway set in memory, for Brisolt's unit
// tests and for the packet reader's fuzz harness (hence no test framework here).
#pragma once

#include <cstdlib>

#include "gateway/config.h"
#include "gateway/lists.h"

// The gateway of the end-to-end fixture: 2:240/5 with the AKA 2:240/500, packets from 2:240/1
// with the password "geheim", the box MEINEBOX.ZER and the map line for 2:240/7.
inline void setUpTestGateway() {
    GatewayConfig& c = gatewayConfig;
    c.zcboxaddress[0] = {2, 240, 5, ADDR_UNSET};
    c.zcboxaddress[1] = {2, 240, 500, ADDR_UNSET};
    c.packetemp = {2, 240, 1, ADDR_UNSET};
    c.packetabs = c.zcboxaddress[0];
    c.packetpw = "geheim";
    c.zcboxname = {"MEINEBOX.ZER", "meinebox"};
    c.kestrunename = "testgate";
    c.organisation = "Testnetz";
    c.origin = "Kestrune Testgate";
    c.gateid = "FG";
    c.gateHeaderText = "FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]";
    c.zcoutdir = "zcout/";
    c.fidooutdir = "fidoout/";
    c.brisoltlog = "brisolt.log";
    areaTable = {{"FLEA.GER", "/FIDO/FLEA_GER"}, {"KESTRUNE.TEST", "/Z-NETZ/KESTRUNE/TEST"}};
    userTable = {{"hugo@MEINEBOX.ZER", "Hugo Hase"}};
    // A fixed line: refused only when the map reader is broken, which no test may run with.
    if (!addMapLine("f7.n240.z2 nachbar.zer")) {
        std::abort();
    }
}
