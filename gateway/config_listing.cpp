// The listing of the active configuration and the three tables, printed when no buffer is named.
#include "gateway/config_listing.h"

#include "gateway/config.h"
#include "gateway/lists.h"
#include "platform/console.h"
#include "platform/text_format.h"

namespace {

using platform::formatText;

const char* yesNo(bool on) {
    return on ? "Ja" : "Nein";
}

std::string settingsPart(const GatewayConfig& c) {
    std::string out = "Konfiguration:\n\n";
    out += formatText("aktive Konfigurationsdatei:      %s\n", c.configFile.c_str());
    out += formatText("Schnelle Konvertierung:          %s\n", yesNo(c.fastConversion));
    out += formatText("ZConnect-Puffer-Zielverzeichnis: %s\n", c.zcoutdir.c_str());
    out += formatText("Fido-Packet-Zielverzeichnis:     %s\n", c.fidooutdir.c_str());
    out += formatText("Fido-Datei-Inbound (f. Attches): %s\n", c.fileindir.c_str());
    out += formatText("Standard-Origin:                 %s\n", c.origin.c_str());
    out += formatText("Standard-Organisation:           %s\n", c.organisation.c_str());
    out += formatText("Standard-Fidodomain:             %s\n", c.fidodomain.c_str());
    out += formatText("Fido-Adresse der eigenen Box:    %s\n",
                      formatFidoAddress(c.mainAddress()).c_str());
    return out;
}

// The further addresses behind the main one; nothing when there are none.
std::string akaPart(const GatewayConfig& c) {
    if (c.zcboxaddress[1].zone == 0) {
        return "";
    }
    std::string out = "AKAs der eigenen Box:            ";
    for (size_t i = 1; i < c.zcboxaddress.size() && c.zcboxaddress[i].zone != 0; ++i) {
        out += formatText("%s%s", i == 1 ? "" : ", ", formatFidoAddress(c.zcboxaddress[i]).c_str());
    }
    return out + "\n";
}

std::string packetPart(const GatewayConfig& c) {
    // The password shows only its length, never its characters.
    const std::string maskedPassword(c.packetpw.size(), '*');
    const char gateId0 = c.gateid.size() > 0 ? c.gateid[0] : ' ';
    const char gateId1 = c.gateid.size() > 1 ? c.gateid[1] : ' ';
    std::string out;
    out += formatText("Packetempf\x84nger (i.A. Server):   %s\n",
                      formatFidoAddress(c.packetemp).c_str());
    out += formatText("ZConnect-Name des Gateways:      %s\n", c.kestrunename.c_str());
    out +=
        formatText("eigener Packetabsender:          %s\n", formatFidoAddress(c.packetabs).c_str());
    out += formatText("Maximale L\x84nge einer Fidomail:   %lu\n",
                      static_cast<unsigned long>(c.maxlaenge));
    out += formatText("eigenes Packetpasswort:          %s\n", maskedPassword.c_str());
    out += formatText("eigene Gate-ID:                  %c%c\n", gateId0, gateId1);
    // Shown only when set, so that a configuration without the key lists as it always did.
    if (!c.chrs.empty()) {
        out += formatText("Zeichensatz (CHRS):              %s 2\n", c.chrs.c_str());
    }
    return out;
}

std::string flagPart(const GatewayConfig& c) {
    std::string out;
    out += formatText("Splitting nach FSC-0047:         %s\n", yesNo(c.splitting));
    out += formatText("Packetheader-Hack:               %s\n", yesNo(c.specialpacket));
    out += formatText("Areafix-Hack:                    %s\n", yesNo(c.areafixhack));
    out += formatText("Automatisches Pointmapping:      %s\n", yesNo(!c.nopoints));
    out += formatText("Mapping von Mausnachrichten:     %s\n", yesNo(c.convertMAUS));
    out += formatText("Standard-Fido-Brettnamen:        FLEA.GER -> %sFLEA%cGER\n",
                      c.fidobretter.c_str(), c.convertdot ? '_' : '.');
    return out;
}

std::string tablesPart(const GatewayConfig& c) {
    std::string out = "\nNamen und Domains der eigenen Box:\n";
    for (const std::string& name : c.zcboxname) {
        out += formatText("  %s\n", name.c_str());
    }
    out += "\nRemappings von Fidoboxen:\n";
    for (const BoxRemapEntry& row : boxRemapTable) {
        out += formatText("  *%s%s <=> *%s\n", row.fidoPart.c_str(), c.fidodomain.c_str(),
                          row.zcPart.c_str());
    }
    if (boxRemapTable.empty()) {
        out += "  keine\n";
    }
    out += "\nBrettnamenremappings:\n";
    for (const AreaEntry& row : areaTable) {
        out += formatText("  %s <=> %s\n", row.fidoArea.c_str(), row.zcBoard.c_str());
    }
    if (areaTable.empty()) {
        out += "  keine\n";
    }
    out += "\nUsernamenremappings:\n";
    const std::string mainAddress = formatFidoAddress(c.mainAddress());
    for (const UserEntry& row : userTable) {
        out += formatText("  %s <=> %s @ %s\n", row.zcAddress.c_str(), row.fidoName.c_str(),
                          mainAddress.c_str());
    }
    if (userTable.empty()) {
        out += "  keine\n";
    }
    return out;
}

}  // namespace

void printConfig() {
    const GatewayConfig& c = gatewayConfig;
    platform::writeConsole(
        platform::ConsoleStream::Out,
        settingsPart(c) + akaPart(c) + packetPart(c) + flagPart(c) + tablesPart(c));
}
