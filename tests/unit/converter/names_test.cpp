/*
 * Checks how ZConnect addresses become Fido names and addresses. convertSender looks the sender up
 * in userTable and otherwise builds a name from the address, and its result tells which of the two
 * happened. convertRecipient splits a recipient into a name and a node address, either from the
 * fidonet.org form or through map lines. Both depend on global tables and settings that the
 * fixture and the tests fill first.
 */
#include "converter/names.h"

#include <gtest/gtest.h>

#include <string>

#include "converter_fixture.h"
#include "gateway/config.h"
#include "gateway/lists.h"

namespace {

class NamesTest : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        gatewayConfig.zcboxname = {"MEINEBOX.ZER", "meinebox", "gate.example.org"};
        userTable.push_back({"hugo@MEINEBOX.ZER", "Hugo Hase"});
    }
};

TEST_F(NamesTest, Senders) {
    // A derived name is the local part, then a percent sign and the domain without a closing .zer
    // or .ZER.SUB.ORG; for the own box the domain is left out. The row that gives UUCP would need
    // 39 characters in that form.
    struct Case {
        const char* sender;
        SenderName result;
        const char* fromName;
    } cases[] = {
        {"hugo@meinebox.zer (Hugo Hase)", SenderName::RealName, "Hugo Hase"},
        {"HUGO@MEINEBOX.ZER", SenderName::RealName, "Hugo Hase"},
        {"hugo@gate.example.org", SenderName::RealName, "Hugo Hase"},
        {"erna@MEINEBOX.ZER", SenderName::DerivedName, "erna"},
        {"erna@andere.zer", SenderName::DerivedName, "erna%andere"},
        {"erna@andere.ZER.SUB.ORG", SenderName::DerivedName, "erna%andere"},
        {"erna@andere.zer.example", SenderName::DerivedName, "erna%andere.zer.example"},
        {"erna@mail.example.com", SenderName::DerivedName, "erna%mail.example.com"},
        {"erna.mustermann@mail.example-domain.com", SenderName::DerivedName, "UUCP"},
        {"ohne-klammeraffe", SenderName::NotConvertible, ""},
        {"ohne klammer@affe", SenderName::NotConvertible, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        std::string fromName;
        EXPECT_EQ(convertSender(c.sender, fromName), c.result);
        EXPECT_EQ(fromName, c.fromName);
    }
}

TEST_F(NamesTest, Recipients) {
    gatewayConfig.nopoints = false;
    ASSERT_TRUE(addMapLine("f5.n240.z2 nachbar.zer"));
    ASSERT_TRUE(addMapLine("n241.z2 netzbox"));
    // A mapped node takes an optional point in front (p7.nachbar.zer is 2:240/5.7), while a mapped
    // net still needs the node, so netzbox alone fails. Underscores in the name become blanks. A
    // name of 35 characters passes and one of 36 is refused, not cut; node 70000 does not fit in
    // 16 bits.
    struct Case {
        const char* recipient;
        bool ok;
        const char* toName;
        FidoAddress dest;
    } cases[] = {
        {"Hugo_Hase@f5.n240.z2.fidonet.org", true, "Hugo Hase", {2, 240, 5, ADDR_UNSET}},
        {"Erna@p3.F5.N240.Z2.FIDONET.ORG (Erna)", true, "Erna", {2, 240, 5, 3}},
        {"wer@nachbar.zer", true, "wer", {2, 240, 5, ADDR_UNSET}},
        {"wer@p7.nachbar.zer", true, "wer", {2, 240, 5, 7}},
        {"wer@f9.netzbox", true, "wer", {2, 241, 9, ADDR_UNSET}},
        {"wer@netzbox", false, "", {}},
        {"wer@mail.example.com", false, "", {}},
        {"wer@f5.n240.z2", false, "", {}},
        {"ohne-klammeraffe", false, "", {}},
        {"wer@f70000.n240.z2.fidonet.org", false, "", {}},
        {"Ein_sehr_langer_Name_mit_genau_35_Z@f5.n240.z2.fidonet.org",
         true,
         "Ein sehr langer Name mit genau 35 Z",
         {2, 240, 5, ADDR_UNSET}},
        {"Ein_sehr_langer_Name_mit_genau_36_Ze@f5.n240.z2.fidonet.org", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipient);
        std::string recipient = c.recipient;
        std::string toName;
        FidoAddress dest{};
        ASSERT_EQ(convertRecipient(recipient, toName, dest), c.ok);
        if (c.ok) {
            EXPECT_EQ(toName, c.toName);
            EXPECT_TRUE(sameFidoAddress(dest, c.dest));
        }
    }
}

// The cut happens even when the conversion fails. The log of refused messages shows its recipients
// in this shortened form.
TEST_F(NamesTest, RecipientIsCutAtItsFirstBlankInPlace) {
    std::string recipient = "wer@nirgends (Wer Auch Immer)";
    std::string toName;
    FidoAddress dest;
    EXPECT_FALSE(convertRecipient(recipient, toName, dest));
    EXPECT_EQ(recipient, "wer@nirgends");
}

}  // namespace
