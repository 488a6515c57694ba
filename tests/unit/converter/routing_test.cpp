/*
 * Runs whole ZConnect buffers through convertNextMessage and reads the resulting messages back.
 * Tests build the input with zcMessage() and fromHugo(), pass it to convert(), and compare the
 * packed mails, the answers and the log. Each recipient line is handled in order and can give an
 * echomail, a netmail, an answer from the gateway or a refusal. Many inputs end with a further
 * valid message, which shows that the input was left at the right place whatever happened before.
 * Users, areas, limits and the id counter are globals that must be set before convert().
 */
#include "converter/convert.h"
#include "converter_fixture.h"
#include "gateway/packet_layout.h"
#include "platform/byte_order.h"

namespace {

// One packed message as read back from the packet.
struct PackedMail {
    uint16_t destNet = 0;
    uint16_t destNode = 0;
    uint16_t attribute = 0;
    std::string to;
    std::string from;
    std::string subject;
    // Everything from the first kludge to the end of the trailer, without the closing zero.
    std::string text;

    // Matches a complete line between two CRs; the CR put in front lets the first line match too.
    // After a body line that ends in CR LF, the LF counts as the start of the next line, so this
    // suits kludges better than body text.
    bool hasLine(const std::string& line) const {
        return ("\r" + text).find("\r" + line + "\r") != std::string::npos;
    }
};

std::vector<PackedMail> readPackedMails(const std::string& bytes) {
    std::vector<PackedMail> mails;
    size_t at = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // convertNextMessage writes neither a packet header nor an end marker, so reading starts at
    // offset 0 with the first type word. The size check comes first so that the word is not read
    // past the end.
    while (at + PackedMessage::Size <= bytes.size() && platform::get16le(data, at) == 2) {
        PackedMail mail;
        mail.destNet = platform::get16le(data, at + PackedMessage::DestNet);
        mail.destNode = platform::get16le(data, at + PackedMessage::DestNode);
        mail.attribute = platform::get16le(data, at + PackedMessage::Attribute);
        at += PackedMessage::Size;
        // The texts follow the fixed part in exactly this order, each ended by a zero byte.
        for (std::string* field : {&mail.to, &mail.from, &mail.subject, &mail.text}) {
            const size_t nul = bytes.find('\0', at);
            *field = bytes.substr(at, nul - at);
            at = nul + 1;
        }
        mails.push_back(mail);
    }
    // If the loop stopped early at a wrong type word, the bytes left over show up here instead of
    // as a missing mail only.
    EXPECT_EQ(at, bytes.size()) << "bytes after the last message";
    return mails;
}

// A ZConnect message: header lines (CR LF added), LEN from the body, the body.
std::string zcMessage(const std::vector<std::string>& headers, const std::string& body) {
    std::string message;
    for (const std::string& line : headers) {
        message += line + "\r\n";
    }
    // LEN counts the bytes of the body and not the empty line before it. It is what the conversion
    // relies on to find the next message.
    return message + "LEN: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The sender is in userTable, so it has the real name that boards under /FIDO/ demand. The extra
// lines keep their order, and the packed mails come out in the order of their EMP lines.
std::vector<std::string> fromHugo(const std::string& mid, std::vector<std::string> extra) {
    std::vector<std::string> headers = {"ABS: hugo@MEINEBOX.ZER (Hugo Hase)", "BET: Betreff",
                                        "EDA: 19960305060809S+1", "MID: " + mid};
    headers.insert(headers.end(), extra.begin(), extra.end());
    return headers;
}

class RoutingTest : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        GatewayConfig& c = gatewayConfig;
        c.zcboxaddress[0] = {2, 240, 5, ADDR_UNSET};
        c.zcboxaddress[1] = {2, 240, 500, ADDR_UNSET};
        // Echomail is addressed to this node, which is why the board tests expect destNode 1.
        c.packetemp = {2, 240, 1, ADDR_UNSET};
        c.packetabs = c.zcboxaddress[0];
        c.zcboxname = {"MEINEBOX.ZER", "meinebox"};
        c.kestrunename = "testgate";
        c.orlivanlog = "orlivan.log";
        c.maxlaenge = 1000;
        userTable.push_back({"hugo@MEINEBOX.ZER", "Hugo Hase"});
        // Gives the board an area tag that differs from its path. Boards under /FIDO/ without an
        // entry use the rest of the path, so /FIDO/OTHER becomes OTHER.
        areaTable.push_back({"FLEA.GER", "/FIDO/FLEA_GER"});
    }

    // Converts the buffer; returns the packed messages and leaves the answers in `answers_`.
    std::vector<PackedMail> convert(const std::string& buffer) {
        writeFile("buffer", buffer);
        platform::InputFile input;
        EXPECT_TRUE(input.open("buffer"));
        // Truncating lets a test call convert() several times and see only the mails of the last
        // call.
        platform::OutputFile packet(platform::createTruncated("packet"));
        ReplyBuffer reply;
        EXPECT_TRUE(openReplyBuffer(reply, ""));
        EXPECT_TRUE(startAnswers(reply));
        RunState run = startRunState();
        // Starts at a value other than 0, so the check after the loop proves that the conversion
        // set it.
        int16_t runStatus = 20;
        int calls = 0;
        while (convertNextMessage(run, input, packet, reply, runStatus) == NextStep::Continue) {
            // A run that needs 1000 calls or more counts as failed.
            EXPECT_LT(++calls, 1000);
        }
        EXPECT_EQ(runStatus, 0);
        EXPECT_TRUE(packet.close());
        // The answers are read from puffer.prv, so they must be published before that.
        EXPECT_EQ(publishAnswers(reply), AnswersPublished::Yes);
        EXPECT_TRUE(discardAnswers(reply));
        answers_ = readFile("puffer.prv");
        return readPackedMails(readFile("packet"));
    }

    std::string log() { return exists("orlivan.log") ? readFile("orlivan.log") : ""; }
    // For tests that convert several times: with the old log gone, a reason that is found belongs
    // to the current case.
    void deleteLog() { std::filesystem::remove(path("orlivan.log")); }

    std::string answers_;
};

TEST_F(RoutingTest, TwoBoardsReadTheBodyTwiceWithTheirOwnIds) {
    const auto mails =
        convert(zcMessage(fromHugo("1@meinebox.zer", {"EMP: /FIDO/FLEA_GER", "EMP: /FIDO/OTHER"}),
                          "Text\r\n") +
                zcMessage(fromHugo("2@meinebox.zer", {"EMP: /FIDO/FLEA_GER"}), "Zweite\r\n"));
    // Two mails come from the two boards of the first message and one from the second message. For
    // the second board the input has to go back to the start of the body, and afterwards it must
    // stand behind it.
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_TRUE(mails[0].hasLine("AREA:FLEA.GER"));
    EXPECT_TRUE(mails[1].hasLine("AREA:OTHER"));
    for (const PackedMail& mail : mails) {
        EXPECT_EQ(mail.to, "All");
        EXPECT_EQ(mail.from, "Hugo Hase");
        // Echomail carries no Private bit, unlike the netmail tested below.
        EXPECT_EQ(mail.attribute, 0);
        EXPECT_EQ(mail.destNode, 1);
    }
    EXPECT_NE(mails[0].text.find("Text\r\n\r--- ORLIVAN"), std::string::npos);
    EXPECT_NE(mails[1].text.find("Text\r\n\r--- ORLIVAN"), std::string::npos);
    EXPECT_NE(mails[2].text.find("Zweite\r\n\r--- ORLIVAN"), std::string::npos);
    // The serial is the CRC of the id in angle brackets and the area tag, different per area.
    EXPECT_TRUE(mails[0].hasLine("\x01MSGID: <1@meinebox.zer> 608d25b4"));
    EXPECT_TRUE(mails[1].hasLine("\x01MSGID: <1@meinebox.zer> d9670cff"));
}

// Every recipient of a message gets the same body without its control bytes: a short one, which
// is filtered once for all of them, one at the size up to which that is done and one beyond it,
// which are copied for each, and one that the end of the buffer cuts short. The message after
// each is read from the right place.
TEST_F(RoutingTest, RecipientsOfOneMessageGetTheSameBody) {
    // Lifts the limit of 1000 bytes from SetUp, which would refuse the longer bodies.
    gatewayConfig.splitting = true;
    const std::string line = "Zeile\x07 mit\tSteuerzeichen\r\n";  // 30 bytes, 28 kept
    const std::string keptLine = "Zeile mitSteuerzeichen\r\n";
    const std::vector<std::string> boards = {"EMP: /FIDO/A", "EMP: /FIDO/B", "EMP: /FIDO/C"};
    const struct {
        const char* name;
        size_t lines;
        size_t extra;  // bytes of 'x' behind the lines
    } cases[] = {
        {"short", 3, 0},
        {"at the limit", 2184, 16},  // 2184 * 30 + 16 = 65536
        {"beyond the limit", 2184, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        std::string kept;
        for (size_t i = 0; i < c.lines; ++i) {
            body += line;
            kept += keptLine;
        }
        body += std::string(c.extra, 'x');
        kept += std::string(c.extra, 'x');
        const auto mails = convert(zcMessage(fromHugo("1@b", boards), body) +
                                   zcMessage(fromHugo("2@b", {"EMP: /FIDO/D"}), "danach"));
        ASSERT_EQ(mails.size(), 4u);
        for (size_t i = 0; i < 3; ++i) {
            // Compares positions: the body must begin right behind the CR that ends REPLYADDR, the
            // last kludge. This also catches bytes put before the body, which a plain search for
            // it would miss. A missing body gives npos, which does not match either.
            EXPECT_EQ(mails[i].text.find(kept + "\r--- ORLIVAN"),
                      mails[i].text.find("\r", mails[i].text.find("REPLYADDR: ")) + 1)
                << "mail " << i;
        }
        EXPECT_NE(mails[3].text.find("\rdanach\r--- ORLIVAN"), std::string::npos);
    }
    // A LEN past the end of the buffer: every recipient gets what there is.
    std::string cutShort = zcMessage(fromHugo("3@b", boards), line + "Rest");
    // Takes the last two bytes off "Rest" while LEN still announces them. The mails must end in
    // "Re", and convert() still expects a run status of 0.
    cutShort.resize(cutShort.size() - 2);
    const auto mails = convert(cutShort);
    ASSERT_EQ(mails.size(), 3u);
    for (const PackedMail& mail : mails) {
        EXPECT_NE(mail.text.find("\r" + keptLine + "Re\r--- ORLIVAN"), std::string::npos);
    }
}

TEST_F(RoutingTest, BoardAndNetmailFromOneMessage) {
    const auto mails =
        convert(zcMessage(fromHugo("1@meinebox.zer", {"EMP: /FIDO/FLEA_GER",
                                                      "EMP: Erna_Meier@p3.f7.n240.z2.fidonet.org",
                                                      "BEZ: 0@meinebox.zer", "EB:", "STAT: EB"}),
                          "Text\r\n"));
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[0].hasLine("AREA:FLEA.GER"));
    // EB and STAT: EB set the two receipt bits on the board message as well; only the Private bit
    // and the FLAGS line are left to the netmail.
    EXPECT_EQ(mails[0].attribute, Attribute::ReturnReceiptRequest | Attribute::IsReturnReceipt);
    EXPECT_EQ(mails[1].to, "Erna Meier");
    // Netmail is addressed to the recipient's own node, not to the packet's destination node 1.
    EXPECT_EQ(mails[1].destNode, 7);
    EXPECT_EQ(mails[1].attribute,
              Attribute::Private | Attribute::ReturnReceiptRequest | Attribute::IsReturnReceipt);
    EXPECT_TRUE(mails[1].hasLine("\x01TOPT 3"));
    EXPECT_TRUE(
        mails[1].hasLine("\x01"
                         "FLAGS: RRQ"));
    EXPECT_TRUE(mails[1].hasLine("\x01REPLY: <0@meinebox.zer> dcb4b81c"));
    // A netmail has no area tag, so its serial differs from that of the same id in FLEA.GER. The
    // REPLY serials depend on the area in the same way, which lets a reply match the MSGID its
    // parent got there.
    EXPECT_TRUE(mails[1].hasLine("\x01MSGID: <1@meinebox.zer> 654f63f4"));
    EXPECT_TRUE(mails[0].hasLine("\x01REPLY: <0@meinebox.zer> fbfecf60"));
    EXPECT_EQ(mails[1].text.find("--- ORLIVAN"), std::string::npos);
}

TEST_F(RoutingTest, RefusedRecipientKeepsTheEarlierOnesAndDropsTheRest) {
    const auto mails =
        convert(zcMessage(fromHugo("1@meinebox.zer",
                                   {"EMP: Erna@f7.n240.z2.fidonet.org (Erna)",
                                    "EMP: wer@nirgends.example (Wer)", "EMP: /FIDO/DRITTE"}),
                          "Text\r\n") +
                zcMessage(fromHugo("2@meinebox.zer", {"EMP: /FIDO/NAECHSTE"}), "Weiter\r\n"));
    // The mail to Erna was packed before the unknown recipient turned up and stays. The board
    // behind it is no longer tried, and the next message is converted normally.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].to, "Erna");
    EXPECT_TRUE(mails[1].hasLine("AREA:NAECHSTE"));
    // The log shows the recipients as the conversion cut them, at their first blank.
    EXPECT_NE(
        log().find("Nachricht wurde nicht konvertiert!\r\n"
                   "Grund: Mailempf\x84nger \"wer@nirgends.example\" unbekannt!\r\n"
                   "EMP: Erna@f7.n240.z2.fidonet.org\r\nBET: Betreff\r\n"
                   "ABS: hugo@MEINEBOX.ZER (Hugo Hase)\r\nEDA: 19960305060809S+1\r\n\r\n\r\n"),
        std::string::npos)
        << log();
}

TEST_F(RoutingTest, RefusalsAndTheirReasons) {
    // Each message breaks a single rule: a sender without a domain, 1001 bytes against a limit of
    // 1000, a sender outside userTable writing to a Fido board, and U-CONTROL sent to a board. The
    // escapes in the reasons are umlauts and the sharp s in the IBM PC code page.
    struct Case {
        const char* name;
        std::vector<std::string> headers;
        size_t bodySize;
        const char* reason;
    } cases[] = {
        {"sender without @",
         {"ABS: hugo", "EDA: 1", "MID: 1@b", "EMP: /FIDO/FLEA_GER"},
         5,
         "Grund: Absender \"hugo\" konnte nicht konvertiert werden!"},
        {"too long", fromHugo("1@b", {"EMP: /FIDO/FLEA_GER"}), 1001, "Grund: Mail zu gro\xE1!"},
        {"no real name under the Fido prefix",
         {"ABS: erna@MEINEBOX.ZER", "EDA: 1", "MID: 1@b", "EMP: /FIDO/FLEA_GER"},
         5,
         "Grund: F\x81r die Area \"/FIDO/FLEA_GER\" ist ein Realname erforderlich!"},
        {"U-CONTROL to a board", fromHugo("1@b", {"EMP: /Z-NETZ/TEST", "U-CONTROL: x"}), 5,
         "Grund: Warnung: U-Control-Nachricht ignoriert!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteLog();
        const auto mails = convert(zcMessage(c.headers, std::string(c.bodySize, 'x')) +
                                   zcMessage(fromHugo("9@b", {"EMP: /Z-NETZ/NAECHSTE"}), "ok"));
        // The one mail is that of the valid message behind the refused one.
        ASSERT_EQ(mails.size(), 1u);
        // A board outside /FIDO/ keeps its whole path as the area tag.
        EXPECT_TRUE(mails[0].hasLine("AREA:/Z-NETZ/NAECHSTE"));
        EXPECT_NE(log().find(c.reason), std::string::npos) << log();
    }
}

TEST_F(RoutingTest, SizeLimitAndSplitting) {
    // The limit itself still passes: 1000 bytes give a mail, 1001 give none.
    EXPECT_EQ(convert(zcMessage(fromHugo("1@b", {"EMP: /FIDO/A"}), std::string(1000, 'x'))).size(),
              1u);
    EXPECT_EQ(convert(zcMessage(fromHugo("1@b", {"EMP: /FIDO/A"}), std::string(1001, 'x'))).size(),
              0u);
    gatewayConfig.splitting = true;
    const auto mails =
        convert(zcMessage(fromHugo("1@b", {"EMP: /FIDO/A"}), std::string(5000, 'x')));
    // With splitting set the limit no longer refuses the message, and its 5000 bytes stay together
    // in a single mail.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].text.find(std::string(5000, 'x')), std::string::npos);
}

TEST_F(RoutingTest, UControlNetmailIsConverted) {
    const auto mails =
        convert(zcMessage(fromHugo("1@b", {"EMP: a@f7.n240.z2.fidonet.org", "U-CONTROL: x"}), "x"));
    // The same header gets a message to a board refused; for a netmail recipient it is no
    // obstacle.
    EXPECT_EQ(mails.size(), 1u);
}

TEST_F(RoutingTest, FidoToNamesTheAddresseeOfABoardMessage) {
    const auto mails =
        convert(zcMessage(fromHugo("1@b", {"EMP: /FIDO/A", "F-TO: Erna Meier"}), "x"));
    ASSERT_EQ(mails.size(), 1u);
    // Without F-TO a board message is addressed to All.
    EXPECT_EQ(mails[0].to, "Erna Meier");
}

TEST_F(RoutingTest, GateCommandsAtTheOwnAddressesAreAnswered) {
    const auto mails = convert(
        zcMessage(fromHugo("7@meinebox.zer",
                           {"EMP: Gate@f5.n240.z2.fidonet.org", "EMP: gate@f1.n240.z2.fidonet.org",
                            "EMP: Gate@f9.n240.z2.fidonet.org", "EMP: /FIDO/A"}),
                  "Kommandotext"));
    // Mail to Gate at 2:240/5 and at 2:240/1, the packetemp address, is answered and not packed,
    // and the case of the name does not matter. Node 9 is neither of these, so that mail goes out
    // as ordinary netmail.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].to, "Gate");
    EXPECT_EQ(mails[0].destNode, 9);
    EXPECT_TRUE(mails[1].hasLine("AREA:A"));
    // The body must still be complete for the board after two recipients were answered by the
    // gateway.
    EXPECT_NE(mails[1].text.find("Kommandotext"), std::string::npos);
    size_t answers = 0;
    // Each answer refers to the original message in its BEZ line, so counting these lines counts
    // the answers.
    for (size_t at = answers_.find("BEZ: 7@meinebox.zer\r\n"); at != std::string::npos;
         at = answers_.find("BEZ: 7@meinebox.zer\r\n", at + 1)) {
        ++answers;
    }
    EXPECT_EQ(answers, 2u);
    // The command is taken from the subject, which fromHugo() sets to Betreff. An unknown command
    // is logged but still answered.
    EXPECT_NE(log().find("Warnung: Unbekanntes Gatekommando \"Betreff\"!"), std::string::npos);
}

TEST_F(RoutingTest, AreaManagerMailGetsAnIdOfTheGateway) {
    gatewayConfig.areafixhack = true;
    // A known start value makes the generated id predictable: 0x41 appears as the serial 00000041.
    midCounter.value = 0x41;
    const auto mails = convert(zcMessage(fromHugo("1@b", {"EMP: AreaFix@f1.n240.z2.fidonet.org",
                                                          "EMP: Areafix@f7.n240.z2.fidonet.org"}),
                                         "+FLEA.GER"));
    ASSERT_EQ(mails.size(), 2u);
    // The mail to node 1, the packetemp address, gets the own address and the counter as its id.
    // The one to node 7 keeps the id derived from the original message.
    EXPECT_TRUE(mails[0].hasLine("\x01MSGID: 2:240/5 00000041"));
    EXPECT_TRUE(mails[1].hasLine("\x01MSGID: <1@b> 0c54a410"));
    // The counter moves on by one for the single id that was made; the mail with the converted id
    // does not use it up.
    EXPECT_EQ(midCounter.value, 0x42u);
}

TEST_F(RoutingTest, NoMsgIdLeavesOutTheKludges) {
    const auto mails =
        convert(zcMessage(fromHugo("NOMSGID17@b", {"EMP: /FIDO/A", "BEZ: NOMSGID3@b"}), "x"));
    ASSERT_EQ(mails.size(), 1u);
    // The colon matters in both searches: ORIGID still contains NOMSGID17, and REPLYTO and
    // REPLYADDR begin like REPLY. For an id that starts with NOMSGID convertMessageId returns an
    // empty text, and the kludge is then left out.
    EXPECT_EQ(mails[0].text.find("MSGID:"), std::string::npos);
    EXPECT_EQ(mails[0].text.find("REPLY:"), std::string::npos);
    // ORIGID takes the id as it came, so it stays even without a MSGID.
    EXPECT_TRUE(mails[0].hasLine("\x01ORIGID: <NOMSGID17@b>"));
}

}  // namespace
