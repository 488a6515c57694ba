// make_buffer: writes the ZConnect buffer of one benchmark shape. The bytes are the same on every
// machine: a fixed seed and a generator of our own, no library distributions.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "bench/bench_text.h"
#include "platform/buffered_file.h"
#include "platform/file.h"
#include "platform/text_format.h"

namespace {

// Builds synthetic messages one at a time and hands each to the output file, so only the current
// message is held in memory. The shape chosen on the command line sets how many there are, how
// long their bodies are and whether they go to several boards or carry binary data. Recipients are
// settled before the sender, and the body before its length header. Every random choice draws from
// the one generator passed along by reference, so adding, dropping or moving a draw changes the
// bytes that follow.
constexpr uint32_t MiB = 1024 * 1024;

// minBody and maxBody are both inclusive. A binary shape needs a minBody of at least 400, the
// longest text comment, because message() subtracts the comment from the body length in unsigned
// arithmetic.
struct Shape {
    const char* name;
    uint32_t messages;
    uint32_t minBody;
    uint32_t maxBody;
    unsigned boards;  // 0: one recipient, a board or a netmail address; otherwise that many boards
    bool binary;      // TYP: BIN with random bytes (and sometimes a text comment in front)
};

// Equal bounds give a fixed body length. The names are repeated by hand in the usage text in main,
// so a new shape has to be added there too.
constexpr Shape Shapes[] = {
    {"small", 200000, 500, 3000, 0, false},   {"large", 200, MiB, MiB, 0, false},
    {"large2", 400, MiB, MiB, 0, false},  // the large shape doubled, to see memory not grow
    {"fanout", 20000, 4096, 4096, 10, false}, {"binary", 2000, 65536, 65536, 0, true},
};

struct Sender {
    const char* abs;
    bool realName;  // in the user list, so it may write to /FIDO/ boards
};

// At least one entry must have realName set, or the redraw loop in message() would never end.
const Sender Senders[] = {
    {"hugo@MEINEBOX.ZER (Hugo Hase)", true},
    {"hugo@meinebox", true},
    {"erna@MEINEBOX.ZER (Erna Meier)", false},
    {"fremder@ANDERE.ZER", false},
    {"ein.sehr.langer.absendername@mailbox.example.org", false},  // becomes UUCP
};

struct Board {
    const char* name;
    bool underFidoPrefix;
};

const Board Boards[] = {
    {"/FIDO/FLEA_GER", true},         {"/FIDO/KESTRUNE_BENCH", true},
    {"/FIDO/TECH.GER", true},         {"/FIDO/PROGRAMMING_GER", true},
    {"/Z-NETZ/KESTRUNE/TEST", false}, {"/Z-NETZ/TEST", false},
    {"/Z-NETZ/ALT/GATEWAYS", false},  {"/Z-NETZ/RECHNER/DOS", false},
    {"/T-NETZ/BENCH", false},         {"/Z-NETZ/KESTRUNE/DISKUSSION", false},
};

const char* const Netmails[] = {"Erna_Schulz@f7.n240.z2.fidonet.org",
                                "Otto_Punkt@p3.f12.n240.z2.fidonet.org",
                                "John_Smith@f100.n5020.z1.fidonet.org",
                                "klaus@nachbar.zer",
                                "Sysop@p2.nachbar.zer",
                                "Areafix@f1.n240.z2.fidonet.org"};

const char* const Zones[] = {"S+2", "W+1", "W+0", "S-4", "W-5"};
const char* const Organisations[] = {
    "Kestrune Benchmark e.V.", "Verein der Freunde des Gateways (Hamburg)", "kurz",
    "Eine Organisation, deren Name viel zu lang ist, um zu bleiben"};
// Exactly `length` bytes of text (the last line may be cut).
std::string textBody(Random& random, uint32_t length) {
    std::string text;
    // A line has at most 11 words of 9 characters, 10 separators, one control byte and the CR LF,
    // 112 bytes together. The overshoot past `length` therefore fits in the 128 spare bytes.
    text.reserve(length + 128);
    while (text.size() < length) {
        appendTextLine(random, text, "\r\n");
    }
    text.resize(length);
    return text;
}

std::string randomBytes(Random& random, uint32_t length) {
    std::string bytes(length, '\0');
    for (uint32_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(random.next() >> 56);
    }
    return bytes;
}

void header(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
}

std::string edaText(Random& random) {
    // Days stop at 28 so that the date exists in every month. A result looks like
    // 20240115093000W+1.
    return platform::formatText("%04u%02u%02u%02u%02u%02u%s", random.between(1990, 2029),
                                random.between(1, 12), random.between(1, 28), random.below(24),
                                random.below(60), random.below(60), random.pick(Zones));
}

std::string midText(Random& random, uint32_t number) {
    // One draw selects the form of the ID: 0 to 9 the MSGID form, 10 and 11 NOMSGID, 12 and 13 an
    // ID with blanks in it, and the other 86 percent the plain form.
    const uint32_t kind = random.below(100);
    if (kind < 10) {
        return platform::formatText("MSGID_2=3A240=2F%u_%08x@fidonet.org", number % 1000,
                                    static_cast<uint32_t>(random.next()));
    }
    if (kind < 12) {
        return platform::formatText("NOMSGID.%u@meinebox.zer", number);
    }
    if (kind < 14) {
        return platform::formatText("%u mit blank@meinebox.zer", number);
    }
    return platform::formatText("%u.bench@meinebox.zer", number);
}

// The recipient lines; the sender must be in the user list when a /FIDO/ board is among them.
void appendRecipients(Random& random, const Shape& shape, std::string& out, bool& needsRealName,
                      bool& toBoard) {
    needsRealName = false;
    toBoard = shape.boards > 0;
    if (shape.boards == 0) {
        toBoard = random.chance(60);
        if (!toBoard) {
            header(out, "EMP", random.pick(Netmails));
            return;
        }
        const Board& board = random.pick(Boards);
        needsRealName = board.underFidoPrefix;
        header(out, "EMP", board.name);
        return;
    }
    // Takes consecutive table entries from a random start, wrapping at the end: with first = 7,
    // the entry for i = 5 is (7 + 5) % 10 = 2. No board repeats within a message as long as
    // shape.boards does not exceed the table's size.
    const size_t first = random.below(std::size(Boards));
    for (unsigned i = 0; i < shape.boards; ++i) {
        const Board& board = Boards[(first + i) % std::size(Boards)];
        needsRealName = needsRealName || board.underFidoPrefix;
        header(out, "EMP", board.name);
    }
}

// One whole message: header lines, the empty line and the body.
std::string message(Random& random, const Shape& shape, uint32_t number) {
    std::string out;
    bool needsRealName = false;
    bool toBoard = false;
    // Collected apart because the ABS line goes out before the EMP lines, yet the sender can be
    // picked only once needsRealName is known.
    std::string recipients;
    appendRecipients(random, shape, recipients, needsRealName, toBoard);
    const Sender* sender = &random.pick(Senders);
    while (needsRealName && !sender->realName) {
        sender = &random.pick(Senders);
    }
    header(out, "ABS", sender->abs);
    out += recipients;
    // 2 percent are receipts, 20 percent replies and the rest new subjects. A reply in message 9
    // names number 9 / 2 = 4.
    const uint32_t subject = random.below(100);
    header(out, "BET",
           subject < 2    ? std::string("##Empfangsbest\x84tigung")
           : subject < 22 ? platform::formatText("Re: Benchmark Nachricht %u", number / 2)
                          : platform::formatText("Benchmark Nachricht %u", number));
    header(out, "EDA", edaText(random));
    header(out, "MID", midText(random, number));
    if (random.chance(30)) {
        // Has the plain form of midText, so it matches an earlier message only if that one drew
        // the plain form; message 1 refers to number 0, which is never written.
        header(out, "BEZ", platform::formatText("%u.bench@meinebox.zer", number / 2));
    }
    if (random.chance(30)) {
        header(out, "ORG", random.pick(Organisations));
    }
    if (random.chance(5)) {
        // Written directly because header() would leave a blank after the colon.
        out += "EB:\r\n";
    }
    if (toBoard && random.chance(10)) {
        header(out, "F-TO", "Erna Schulz");
    }
    const uint32_t length = random.between(shape.minBody, shape.maxBody);
    std::string body;
    if (shape.binary) {
        // Zero means no comment: the KOM line is then left out and textBody returns an empty
        // string.
        const uint32_t comment = random.chance(50) ? random.between(40, 400) : 0;
        header(out, "TYP", "BIN");
        header(out, "FILE",
               random.chance(20) ? std::string("C:\\DATEN\\BENCH.ZIP")
                                 : platform::formatText("bench%04u.bin", number % 10000));
        if (comment != 0) {
            header(out, "KOM", std::to_string(comment));
        }
        // The comment counts towards `length`, so the whole body keeps the size drawn above.
        body = textBody(random, comment) + randomBytes(random, length - comment);
    } else {
        body = textBody(random, length);
    }
    // Counts the body in bytes, comment included. Nothing is written between a body and the next
    // message's headers, so this value alone marks where the body ends.
    header(out, "LEN", std::to_string(body.size()));
    out += "\r\n";
    out += body;
    return out;
}

}  // namespace

// make_buffer SHAPE FILE: writes the buffer and prints its number of messages.
int main(int argc, char** argv) {
    return generatorMain(argc, argv, "make_buffer", "small|large|large2|fanout|binary", Shapes,
                         [](platform::OutputFile& out, Random& random, const Shape& shape) {
                             for (uint32_t number = 1; number <= shape.messages; ++number) {
                                 out.write(message(random, shape, number));
                             }
                         });
}
