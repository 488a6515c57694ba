/*
 * Checks the names and addresses that change when Fido mail goes to ZConnect: area tags to boards,
 * Fido names to local parts and recipients, senders to ABS lines, and the origin and destination
 * of a message. Many results are handed to convertBoard or convertRecipient, which work in the
 * other direction, and must lead back to the tag, name or address they came from. The tests share
 * the global tables and settings that ReverseTest sets up, and several add rows or change settings
 * before they convert.
 */
#include "reverse/reverse_names.h"

#include "converter/names.h"
#include "gateway/board.h"
#include "gateway/letter_case.h"
#include "reverse/fido_addresses.h"
#include "reverse_fixture.h"

namespace {

using ReverseNamesTest = ReverseTest;

TEST_F(ReverseNamesTest, AreaTagsAndTheBoardsThatMapBack) {
    // A row whose board cannot be derived from its tag, so only the list can connect the two.
    areaTable.push_back({"FLOHMARKT.GER", "/FIDO/FLOHMARKT"});
    // A tag is refused when its board would lead back to another tag. With convertdot OTHER.GER
    // becomes /FIDO/OTHER_GER and comes back with its dot; OTHER_GER would land on the same board
    // and is refused. Without convertdot each keeps its own board. FLOHMARKT is refused because
    // its board already belongs to FLOHMARKT.GER in the list.
    struct Case {
        const char* tag;
        bool convertdot;
        const char* board;  // null: refused
    } cases[] = {
        {"FLEA.GER", true, "/FIDO/FLEA_GER"},
        {"flea.ger", false, "/FIDO/FLEA_GER"},  // the area list row, in any case
        {"OTHER.GER", true, "/FIDO/OTHER_GER"},
        {"OTHER.GER", false, "/FIDO/OTHER.GER"},
        {"OTHER_GER", true, nullptr},
        {"OTHER_GER", false, "/FIDO/OTHER_GER"},
        {"FLOHMARKT.GER", true, "/FIDO/FLOHMARKT"},
        {"FLOHMARKT", true, nullptr},
        {"/Z-NETZ/TEST", true, "/Z-NETZ/TEST"},
        {"/FIDO/X", true, nullptr},
        {"A&B", true, nullptr},
        {"FL\x8E"
         "CHE",
         true, nullptr},
        {"A//B", true, nullptr},
        {"A/", true, nullptr},
        {"", true, nullptr},
        {"1+1!", false, "/FIDO/1+1!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.convertdot ? " convertdot" : ""));
        gatewayConfig.convertdot = c.convertdot;
        std::string board = "unchanged";
        ASSERT_EQ(convertAreaTag(c.tag, board), c.board != nullptr) << board;
        if (c.board) {
            EXPECT_EQ(board, c.board);
            std::string back;
            (void)convertBoard(board, back);  // the tag is checked, whatever the prefix
            // Tags are accepted in any case but come back in upper case, so "flea.ger" is compared
            // as "FLEA.GER".
            std::string tag = c.tag;
            upperCaseCp437(tag);
            EXPECT_EQ(back, tag);
        }
    }
}

TEST_F(ReverseNamesTest, LocalParts) {
    // Blanks become underscores, and letters beyond ASCII become one or two plain ones: \x81 gives
    // "ue" and \xE1 gives "ss". Characters that an address cannot carry here, such as quotes,
    // parentheses and "%", are dropped without a substitute.
    struct Case {
        const char* name;
        const char* localPart;  // null: nothing left
    } cases[] = {
        {"Hugo Hase", "Hugo_Hase"},
        {"J\x81rgen M\x81\xE1", "Juergen_Muess"},
        {"O'Brien (DE)", "OBrien_DE"},
        {"\x80\x87\x82\x90\x83\x85\x86\xA0\x8F\x88\x89\x8A\x8B\x8C\x8D\xA1\x93\x95\xA2\x96\x97\xA3"
         "\x98\xA4\xA5\x91\x92\x8E\x99\x9A\x84\x94",
         "CceEaaaaAeeeiiiiooouuuynNaeAEAeOeUeaeoe"},
        {"a.b-c+d_e#f|g~h}i", "a.b-c+d_e#f|ghi"},
        {"\"(),/<>@[\\]'`!%{", nullptr},
        {"\x9B\xE0\x01", nullptr},
        {"()", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string localPart;
        // A name of which nothing remains, such as "()", has to be reported, since an address
        // needs a local part.
        ASSERT_EQ(makeLocalPart(c.name, localPart), c.localPart != nullptr) << localPart;
        if (c.localPart) {
            EXPECT_EQ(localPart, c.localPart);
        }
    }
}

TEST_F(ReverseNamesTest, RecipientsOfNetmailToTheGateway) {
    // Both rows bear the same real name, and the first one decides: "Erna Elch" must give erna,
    // not zweite.
    userTable.push_back({"erna@MEINEBOX.ZER", "Erna Elch"});
    userTable.push_back({"zweite@MEINEBOX.ZER", "Erna Elch"});
    struct Case {
        const char* toName;
        RecipientResult result;
        const char* recipient;
    } cases[] = {
        {"Hugo Hase", RecipientResult::Converted, "hugo@MEINEBOX.ZER"},
        {"hugo hase", RecipientResult::Converted, "hugo@MEINEBOX.ZER"},
        {"Erna Elch", RecipientResult::Converted, "erna@MEINEBOX.ZER"},
        {"hugo", RecipientResult::Converted, "hugo@MEINEBOX.ZER"},
        {"hugo%otherbox", RecipientResult::Converted, "hugo@otherbox.zer.sub.org"},
        {"hugo%host.example.org", RecipientResult::Converted, "hugo@host.example.org"},
        {"hugo%", RecipientResult::Unknown, ""},
        {"%box", RecipientResult::Unknown, ""},
        {"hu go%box", RecipientResult::Unknown, ""},
        {"hugo%bo_x", RecipientResult::Unknown, ""},
        {"Karl Otto", RecipientResult::Unknown, ""},
        {"Gate", RecipientResult::GateName, ""},
        {"AREAFIX", RecipientResult::GateName, ""},
        {"Arealink", RecipientResult::GateName, ""},
        {"areamgr", RecipientResult::GateName, ""},
    };
    // Both are the gateway's addresses, one with the point unset and one with point 0, and the
    // outcome must not depend on which was used.
    for (const FidoAddress& own :
         {FidoAddress{2, 240, 5, ADDR_UNSET}, FidoAddress{2, 240, 500, 0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.toName) + " at " + formatFidoAddress(own));
            FidoText text;
            // The body has no "To:" line, so the name in the header decides.
            splitFidoText("Text\r", text);
            std::string recipient;
            EXPECT_EQ(convertFidoRecipient(c.toName, own, text, recipient), c.result);
            if (c.result == RecipientResult::Converted) {
                EXPECT_EQ(recipient, c.recipient);
            }
        }
    }
}

TEST_F(ReverseNamesTest, MainBoxNameEmptyLeavesPlainNamesUnknown) {
    gatewayConfig.zcboxname = {""};
    std::string address;
    // A single word needs the main box's name to become an address, and there is none.
    EXPECT_FALSE(zcAddressForFidoName("hugo", address));
    // The user list holds a complete address for this name, so the empty box name does not matter.
    EXPECT_TRUE(zcAddressForFidoName("Hugo Hase", address));
}

TEST_F(ReverseNamesTest, ExplicitToLine) {
    // The line counts only as the first of the body, with a complete address, and with its angle
    // bracket closed if it has one. One empty line behind it goes too, but no more: "to:
    // a!b%c@d-e.f\r\r\rText\r" keeps one of its two empty lines.
    struct Case {
        const char* text;
        const char* recipient;  // null: the name decides
        std::vector<std::string> body;
    } cases[] = {
        {"TO: hugo@box.zer (Hugo)\r\rText\r", "hugo@box.zer", {"Text"}},
        {"To:\t<erna@host.example>\rText\r", "erna@host.example", {"Text"}},
        {"to: a!b%c@d-e.f\r\r\rText\r", "a!b%c@d-e.f", {"", "Text"}},
        {"To: nobody\rText\r", nullptr, {"To: nobody", "Text"}},
        {"To: <hugo@box.zer\rText\r", nullptr, {"To: <hugo@box.zer", "Text"}},
        {"To: hugo@.box\rText\r", nullptr, {"To: hugo@.box", "Text"}},
        {"Text\rTo: hugo@box.zer\r", nullptr, {"Text", "To: hugo@box.zer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FidoText text;
        splitFidoText(c.text, text);
        std::string recipient;
        // "Gate" is no user, so GateName shows that the line was not used.
        ASSERT_EQ(convertFidoRecipient("Gate", {2, 240, 5, ADDR_UNSET}, text, recipient),
                  c.recipient ? RecipientResult::Converted : RecipientResult::GateName);
        if (c.recipient) {
            EXPECT_EQ(recipient, c.recipient);
        }
        // convertFidoRecipient also changes the text: a line it used is gone from the body, and
        // one it did not use must still be there for the reader.
        std::vector<std::string> body;
        for (size_t i = text.bodyFirst; i < text.bodyEnd; ++i) {
            body.emplace_back(text.lines[i].text);
        }
        EXPECT_EQ(body, c.body);
    }
}

TEST_F(ReverseNamesTest, RecipientsAtRemappedNodes) {
    boxRemapTable.clear();
    ASSERT_TRUE(addMapLine("f5.n240.z2 meinebox"));
    // Moves the gateway's own address away from 2:240/5 and clears the second one. The node is
    // then reached only through the map line, not as the gateway itself.
    gatewayConfig.zcboxaddress[0] = {2, 240, 1, ADDR_UNSET};
    gatewayConfig.zcboxaddress[1] = {};
    // At a remapped node the name itself becomes the local part, without the user list, and a
    // point becomes a "p7." in front of the box. "Gate" is an ordinary name there. A node that is
    // neither mapped nor the gateway's own gives NotForGate.
    struct Case {
        FidoAddress destination;
        const char* toName;
        RecipientResult result;
        const char* recipient;
    } cases[] = {
        {{2, 240, 5, 7}, "Hugo Hase", RecipientResult::Converted, "Hugo_Hase@p7.meinebox"},
        {{2, 240, 5, ADDR_UNSET}, "J\x81rgen", RecipientResult::Converted, "Juergen@meinebox"},
        {{2, 240, 5, ADDR_UNSET}, "Gate", RecipientResult::Converted, "Gate@meinebox"},
        {{2, 240, 5, ADDR_UNSET}, "()", RecipientResult::Unknown, ""},
        {{2, 240, 9, ADDR_UNSET}, "Hugo Hase", RecipientResult::NotForGate, ""},
        {{2, 241, 5, ADDR_UNSET}, "Hugo Hase", RecipientResult::NotForGate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatFidoAddress(c.destination) + " " + c.toName);
        FidoText text;
        splitFidoText("Text\r", text);
        std::string recipient;
        ASSERT_EQ(convertFidoRecipient(c.toName, c.destination, text, recipient), c.result);
        if (c.result != RecipientResult::Converted) {
            continue;
        }
        EXPECT_EQ(recipient, c.recipient);
        // Orlivan sends a reply to the recipient back to the same Fido name and address.
        std::string emp = recipient;
        std::string toName;
        FidoAddress back;
        ASSERT_TRUE(convertRecipient(emp, toName, back));
        // Only the address is compared. The name can come back changed, as "Juergen" for
        // "J\x81rgen".
        EXPECT_EQ(formatFidoAddress(back), formatFidoAddress(c.destination));
    }
    // Without the points' row the point is no user of the box.
    boxRemapTable.clear();
    // Has to be set before the map line is added again, since the rows made from that line depend
    // on it.
    gatewayConfig.nopoints = true;
    ASSERT_TRUE(addMapLine("f5.n240.z2 meinebox"));
    FidoText text;
    splitFidoText("Text\r", text);
    std::string recipient;
    EXPECT_EQ(convertFidoRecipient("Hugo Hase", {2, 240, 5, 7}, text, recipient),
              RecipientResult::NotForGate);
}

TEST_F(ReverseNamesTest, SendersComeBackToTheirFidoNameAndAddress) {
    // An ABS is the local part, the host and, in parentheses, the real name. The host lists point,
    // node, net and zone, without a point label when the point is unset, unless a map line names a
    // box, as for 2:240/7. The real name loses its own parentheses, control characters and outer
    // blanks. A reply is addressed by the local part, so "O'Brien (DE)" comes back as "OBrien DE".
    // An unset zone or node leaves no host to build, and the sender is refused.
    struct Case {
        const char* fromName;
        FidoAddress address;
        const char* abs;       // null: not convertible
        const char* fidoName;  // what Orlivan makes of a reply to the ABS
    } cases[] = {
        {"Hugo Hase",
         {2, 240, 5, 7},
         "Hugo_Hase@p7.f5.n240.z2.fidonet.org (Hugo Hase)",
         "Hugo Hase"},
        {"Erna Elch",
         {2, 240, 1, ADDR_UNSET},
         "Erna_Elch@f1.n240.z2.fidonet.org (Erna Elch)",
         "Erna Elch"},
        {"Nina", {2, 240, 7, ADDR_UNSET}, "Nina@nachbar.zer (Nina)", "Nina"},
        {"Paul", {2, 240, 7, 2}, "Paul@p2.nachbar.zer (Paul)", "Paul"},
        {"J\x81rgen M\x81\xE1",
         {1, 2, 3, ADDR_UNSET},
         "Juergen_Muess@f3.n2.z1.fidonet.org (J\x81rgen M\x81\xE1)",
         "Juergen Muess"},
        {"O'Brien (DE)",
         {1, 2, 3, ADDR_UNSET},
         "OBrien_DE@f3.n2.z1.fidonet.org (O'Brien DE)",
         "OBrien DE"},
        {" \x01Tab\tName ",
         {1, 2, 3, ADDR_UNSET},
         "_TabName_@f3.n2.z1.fidonet.org (TabName)",
         " TabName "},
        {"()", {1, 2, 3, ADDR_UNSET}, nullptr, nullptr},
        {"Hugo", {ADDR_UNSET, 2, 3, ADDR_UNSET}, nullptr, nullptr},
        {"Hugo", {1, 2, ADDR_UNSET, ADDR_UNSET}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromName);
        std::string abs;
        ASSERT_EQ(convertFidoSender(c.fromName, c.address, abs), c.abs != nullptr) << abs;
        if (!c.abs) {
            continue;
        }
        EXPECT_EQ(abs, c.abs);
        std::string toName;
        FidoAddress back;
        // The whole ABS is passed, real name included, as a reply would carry it.
        ASSERT_TRUE(convertRecipient(abs, toName, back));
        EXPECT_EQ(toName, c.fidoName);
        EXPECT_EQ(formatFidoAddress(back), formatFidoAddress(c.address));
    }
}

TEST_F(ReverseNamesTest, MapLineNeverMakesASenderAUserOfTheOwnBox) {
    // Maps a foreign node to the gateway's own box. For a sender this row must be passed over:
    // "Hugo@meinebox" would look like a local user, and replies would stay in the box instead of
    // going to 2:240/9.
    ASSERT_TRUE(addMapLine("f9.n240.z2 meinebox"));
    std::string abs;
    ASSERT_TRUE(convertFidoSender("Hugo", {2, 240, 9, ADDR_UNSET}, abs));
    EXPECT_EQ(abs, "Hugo@f9.n240.z2.fidonet.org (Hugo)");
}

TEST_F(ReverseNamesTest, OriginAddresses) {
    PacketInfo info;
    // The sending node 2:240/1 differs from the message's node 9, so a result of 2:240/9 shows
    // that net and node came from the message and only the zone from the packet.
    info.origin = {2, 240, 1, ADDR_UNSET};
    info.destination = {2, 240, 5, ADDR_UNSET};
    PackedFidoMessage packed;
    packed.origNet = 240;
    packed.origNode = 9;
    packed.destNet = 240;
    packed.destNode = 5;
    // In echomail the origin line decides, then the MSGID, then the packed message. In netmail
    // INTL names the destination first and the origin second, and the points come from FMPT and
    // TOPT: a point inside INTL is dropped, so "1:100/7.4" without FMPT gives "1:100/7".
    // Unreadable parts fall back on the packed message. Some literals are split behind "\x01"
    // because the F of FMPT would be read as a hex digit.
    struct Case {
        const char* text;
        const char* origin;
        const char* destination;
    } cases[] = {
        {"AREA:X\rText\r * Origin: Y (2:240/5.3)\r", "2:240/5.3", "2:240/5"},
        {"AREA:X\rText\r * Origin: Y (240/5)\r", "2:240/5", "2:240/5"},
        {"AREA:X\rText\r * Origin: Y (1:240/5.0@fidonet)\r", "1:240/5", "2:240/5"},
        {"AREA:X\r\x01MSGID: 3:4/5.6 1234\rText\r * Origin: Y\r", "3:4/5.6", "2:240/5"},
        {"AREA:X\r\x01MSGID: <1@box> 1234\rText\r * Origin: Y (kaputt)\r", "2:240/9", "2:240/5"},
        {"\x01INTL 2:240/5 1:100/7\r\x01"
         "FMPT 3\rText\r",
         "1:100/7.3", "2:240/5"},
        {"\x01INTL 2:241/6 1:100/7.4\r\x01TOPT 2\rText\r", "1:100/7", "2:241/6.2"},
        {"\x01INTL kaputt\r\x01"
         "FMPT 0\r\x01TOPT x\rText\r",
         "2:240/9", "2:240/5"},
        {"Text\r", "2:240/9", "2:240/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FidoText text;
        splitFidoText(c.text, text);
        EXPECT_EQ(formatFidoAddress(fidoOriginAddress(packed, info, text)), c.origin);
        EXPECT_EQ(formatFidoAddress(fidoDestinationAddress(packed, info, text)), c.destination);
    }
}

TEST_F(ReverseNamesTest, OwnAddresses) {
    // Point 0 equals no point, but a real point below the same node is another system, as is the
    // node that sends the packets.
    EXPECT_TRUE(isOwnAddress({2, 240, 5, ADDR_UNSET}));
    EXPECT_TRUE(isOwnAddress({2, 240, 5, 0}));
    EXPECT_TRUE(isOwnAddress({2, 240, 500, ADDR_UNSET}));
    EXPECT_FALSE(isOwnAddress({2, 240, 5, 1}));
    EXPECT_FALSE(isOwnAddress({2, 240, 1, ADDR_UNSET}));
}

TEST_F(ReverseNamesTest, FidoHostsMapToZConnectHosts) {
    // This row covers a whole net, so the node label stays in front: "f5.n241.z2" gives
    // "f5.netzbox". The row for f7.n240.z2 names a node, and only a point label can remain.
    ASSERT_TRUE(addMapLine("n241.z2 netzbox"));
    struct Case {
        const char* host;
        const char* mapped;  // null: no row matched
    } cases[] = {
        {"f7.n240.z2", "nachbar.zer"},
        {"F7.N240.Z2", "nachbar.zer"},
        {"p3.f7.n240.z2", "p3.nachbar.zer"},
        {"f5.n241.z2", "f5.netzbox"},
        {"f8.n240.z2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        std::string host = c.host;
        ASSERT_EQ(remapFidoHost(host), c.mapped != nullptr);
        // A host that no row matches must be left as it was.
        EXPECT_EQ(host, c.mapped ? c.mapped : c.host);
    }
}

// Origin-line and MSGID addresses: the zone may be missing, a domain is dropped, point 0 is no
// point, and the text with the zone in front must be short enough for an address.
TEST_F(ReverseNamesTest, LooseAddresses) {
    // The zeros lengthen the point without changing its value of 3. With "2:" in front it has 99
    // characters, which still parses; one more zero makes 100, which does not. A zone written in
    // the text counts the same: "1:" gives 99 and "1:0" gives 100.
    const std::string longest = "240/5." + std::string(90, '0') + "3";  // 97 characters
    struct Case {
        std::string text;
        const char* address;  // null: does not parse
    } cases[] = {
        {"240/5", "2:240/5"},
        {"1:240/5.3@fidonet", "1:240/5.3"},
        {"240/5.0", "2:240/5"},
        {"240/5@x:y", "2:240/5"},
        {longest, "2:240/5.3"},
        {"0" + longest, nullptr},
        {"1:" + longest, "1:240/5.3"},
        {"1:0" + longest, nullptr},
        {"240", nullptr},
        {"", nullptr},
        {"240/5 ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 2 is the zone for texts that name none; a zone in the text wins over it.
        const std::optional<FidoAddress> address = parseLooseFidoAddress(c.text, 2);
        ASSERT_EQ(address.has_value(), c.address != nullptr);
        if (address) {
            EXPECT_EQ(formatFidoAddress(*address), c.address);
        }
    }
}

}  // namespace
