#include "help/help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_format.h"
#include "help_writer.h"
#include "platform/byte_order.h"
#include "scratch_dir.h"

namespace {

// Two bytes, low byte first. The cast keeps the low 16 bits, so counts up to 65535 can be passed
// as int.
std::string Word(int value) {
    std::string bytes;
    platform::append16le(bytes, static_cast<uint16_t>(value));
    return bytes;
}

// Four bytes, low byte first. The value is signed so that negative positions can be written: -1
// becomes four 0xFF bytes.
std::string Long(int32_t value) {
    std::string bytes;
    platform::append32le(bytes, static_cast<uint32_t>(value));
    return bytes;
}

// A topic record of plain paragraphs (wrap flag, text) and links.
std::string TopicRecord(const std::vector<HelpParagraph>& paragraphs,
                        const std::vector<HelpLink>& links) {
    // Layout: record type, number of paragraphs, the paragraphs, number of links, the links. The
    // texts go in unpacked, so the stored length of each is simply its size.
    std::string record = Word(TopicRecordType) + Word(static_cast<int>(paragraphs.size()));
    for (const HelpParagraph& paragraph : paragraphs) {
        record += Word(static_cast<int>(paragraph.text.size()));
        // Appended as a single char, which keeps the zero byte. As a C string, "\x00" would add
        // nothing.
        record += paragraph.wrap ? '\x01' : '\x00';
        record += paragraph.text;
    }
    record += Word(static_cast<int>(links.size()));
    for (const HelpLink& link : links) {
        // Five bytes per link: target and offset as 16-bit values, then the length in one byte.
        record += Word(link.target) + Word(link.offset) + static_cast<char>(link.length);
    }
    return record;
}

// A help file of the given records (placed from offset 12) and an index of (context, position)
// pairs behind them; `used` and `size` as given, spare entries filled with all-ones bytes.
std::string HandMadeFile(const std::string& records,
                         const std::vector<std::pair<int, int32_t>>& entries, int used, int size) {
    // The index follows the records directly, so its position is the header size plus their
    // length. The first record is therefore at offset 12.
    const int32_t indexPosition = static_cast<int32_t>(HelpHeaderSize + records.size());
    std::string file = "FBHF" + Long(0) + Long(indexPosition) + records;
    file += Word(IndexRecordType) + Word(used) + Word(size);
    // With size 0, or more used entries than the size allows, the tables are left out altogether
    // and the index consists of its three numbers.
    if (size > 0 && size >= used) {
        // The contexts come first as one table and the positions follow as a second one, instead
        // of being stored in pairs. Entry i of both belongs together. Entries beyond `used` but
        // within `size` are still written, which lets a test fill spare slots.
        for (int i = 0; i < size; ++i) {
            file += i < static_cast<int>(entries.size()) ? Word(entries[i].first) : Word(0xFFFF);
        }
        for (int i = 0; i < size; ++i) {
            file += i < static_cast<int>(entries.size()) ? Long(entries[i].second) : Long(-1);
        }
    }
    // The length field counts what follows the first 8 bytes, the magic and the field itself. It
    // can only be set once the file is complete.
    platform::put32le(file, HelpFileLengthOffset, static_cast<uint32_t>(file.size() - 8));
    return file;
}

// The width is set before the lines are counted, because the number of lines depends on it. The
// topic keeps that width afterwards.
std::vector<std::string> AllLines(HelpTopic& topic, int width) {
    topic.SetWidth(width);
    std::vector<std::string> lines;
    for (int n = 1; n <= topic.NumLines(); ++n) {
        lines.push_back(topic.GetLine(n));
    }
    return lines;
}

// Recognises the topic by its text at width 40, where the second line fits unbroken. The call
// changes the topic's width.
bool IsNoHelpTopic(HelpTopic& topic) {
    return AllLines(topic, 40) == std::vector<std::string>{"", " No help for this topic link."};
}

// One HelpFile serves all files of a test, so opening again must replace the previous index and
// stream completely.
class HelpFileTest : public ScratchDir {
protected:
    // Opens a help file made of `bytes`; the result of Open.
    bool OpenBytes(const std::string& bytes) {
        // Overwrites the same file on each call.
        writeFile("test.hlp", bytes);
        platform::InputFile stream;
        EXPECT_TRUE(stream.open(path("test.hlp")));
        return file_.Open(std::move(stream));
    }

    HelpFile file_;
};

// The contexts are handed over unsorted. The link offset counts from 1: Pfade has 40 characters
// before it, so its offset is 41. Topic 7 has no paragraphs at all and must come back as an empty
// topic, not as the one for missing help.
TEST_F(HelpFileTest, ReadsTopicsWithTheirParagraphsAndLinks) {
    const std::vector<HelpFileTopic> topics = {
        {20002,
         {{true, "Verzeichnis f\x81r die Ausgabe, siehe auch Pfade.\r"},
          {false, "\rZeile eins\rZeile zwei\r"},
          {true, std::string(300, '=') + "\r"}},
         {{99, 41, 5}}},
        {99, {{false, "Inhalt\r"}}, {}},
        {7, {}, {}},
    };
    std::string image;
    size_t failedTopic = 0;
    size_t failedParagraph = 0;
    ASSERT_EQ(BuildHelpFile(topics, image, failedTopic, failedParagraph), BuildResult::Ok);
    ASSERT_TRUE(OpenBytes(image));
    ASSERT_NE(file_.Index(), nullptr);
    EXPECT_EQ(file_.Index()->used, 3);
    for (const HelpFileTopic& expected : topics) {
        SCOPED_TRACE(expected.context);
        std::unique_ptr<HelpTopic> topic = file_.GetTopic(expected.context);
        ASSERT_EQ(topic->Paragraphs().size(), expected.paragraphs.size());
        for (size_t i = 0; i < expected.paragraphs.size(); ++i) {
            EXPECT_EQ(topic->Paragraphs()[i].wrap, expected.paragraphs[i].wrap);
            EXPECT_EQ(topic->Paragraphs()[i].text, expected.paragraphs[i].text);
        }
        ASSERT_EQ(topic->NumLinks(), static_cast<int>(expected.links.size()));
        for (size_t i = 0; i < expected.links.size(); ++i) {
            EXPECT_EQ(topic->Links()[i].target, expected.links[i].target);
            EXPECT_EQ(topic->Links()[i].offset, expected.links[i].offset);
            EXPECT_EQ(topic->Links()[i].length, expected.links[i].length);
        }
    }
    EXPECT_EQ(file_.GetTopic(20002)->LinkText(1), "Pfade");
}

// A first byte of 2 marks a packed text that brings its own 14-character table, and 3 one that
// uses the table of an earlier paragraph. The two bytes behind it are the unpacked length. Codes
// are half bytes, low half first: 0x10 0x10 gives 0, 1, 0, 1 and so "abab".
TEST_F(HelpFileTest, UnpacksTheWorkedExamplesFromAFile) {
    const std::string table = "abcdefghijklmn";
    // In 3E 8F 07 the halves are E, 3, F, 8, 7, 0: E starts a run of 3 + 2 = 5, and F says that
    // the next two halves are the character itself, 0x78 or 'x'. The explicit lengths of the
    // std::string parts are needed because the literals contain zero bytes.
    const std::string record =
        Word(TopicRecordType) + Word(4) +                                              //
        Word(5) + '\x01' + "Plain" +                                                   //
        Word(19) + '\x00' + std::string("\x02\x04\x00", 3) + table + "\x10\x10" +      //
        Word(20) + '\x00' + std::string("\x02\x05\x00", 3) + table + "\x3E\x8F\x07" +  //
        Word(6) + '\x01' + std::string("\x03\x05\x00\x3E\x8F\x07", 6) + Word(0);
    ASSERT_TRUE(OpenBytes(HandMadeFile(record, {{100, 12}}, 1, 1)));
    std::unique_ptr<HelpTopic> topic = file_.GetTopic(100);
    ASSERT_EQ(topic->Paragraphs().size(), 4u);
    EXPECT_EQ(topic->Paragraphs()[0].text, "Plain");
    EXPECT_TRUE(topic->Paragraphs()[0].wrap);
    EXPECT_EQ(topic->Paragraphs()[1].text, "abab");
    EXPECT_EQ(topic->Paragraphs()[2].text, "xxxxx");
    EXPECT_EQ(topic->Paragraphs()[3].text, "xxxxx");
}

// The magic alone is refused, while one more byte is enough to open, as the next test shows. A
// stream that was never opened successfully is refused as well.
TEST_F(HelpFileTest, FilesThatAreNoHelpFiles) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"the magic alone", "FBHF"},
        {"another magic", HandMadeFile("", {}, 0, 0).replace(0, 4, "FBHG")},
        {"a text file", "Dies ist keine Hilfedatei.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(OpenBytes(c.bytes));
    }
    platform::InputFile missing;
    EXPECT_FALSE(missing.open(path("missing.hlp")));
    EXPECT_FALSE(file_.Open(std::move(missing)));
}

// The contexts asked for include 5, which the files list, so a reader that trusted a broken index
// would show its text and fail here.
TEST_F(HelpFileTest, FilesWithoutAUsableIndexOpenAndShowNoHelpTopic) {
    const std::string topic = TopicRecord({{false, "Text\r"}}, {});
    struct Case {
        const char* name;
        std::string bytes;
        bool hasIndex;
    };
    // The three variants start from a sound file and differ only in the index position stored in
    // the header.
    std::string badPosition = HandMadeFile(topic, {{5, 12}}, 1, 1);
    platform::put32le(badPosition, HelpIndexPositionOffset, 12);  // points at the topic record
    std::string negativePosition = badPosition;
    platform::put32le(negativePosition, HelpIndexPositionOffset, static_cast<uint32_t>(-20));
    std::string beyondEnd = badPosition;
    platform::put32le(beyondEnd, HelpIndexPositionOffset, 100000);
    // The cut to 35 bytes falls into the tables: the topic record takes 14 bytes, so the index
    // starts at 26, its tables at 32, and the single position at 34 keeps one byte of four.
    const std::vector<Case> cases = {
        {"five bytes", "FBHF!", false},
        {"header cut before the index position", "FBHF" + Long(0) + "\x0C", false},
        {"index position at a topic record", badPosition, false},
        {"negative index position", negativePosition, false},
        {"index position beyond the end", beyondEnd, false},
        {"index tables cut short", HandMadeFile(topic, {{5, 12}}, 1, 1).substr(0, 35), false},
        {"index larger than the format allows", HandMadeFile(topic, {{5, 12}}, 1, 16384), false},
        {"size 0", HandMadeFile(topic, {{5, 12}}, 0, 0), true},
        {"used greater than size", HandMadeFile(topic, {{5, 12}}, 2, 1), true},
        {"used 0 with tables", HandMadeFile(topic, {{5, 12}}, 0, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenBytes(c.bytes));
        // An index whose numbers are readable but leave no valid entry still counts as present.
        // Only the look-up comes up empty.
        EXPECT_EQ(file_.Index() != nullptr, c.hasIndex);
        for (int context : {0, 5, 99, 65535}) {
            std::unique_ptr<HelpTopic> shown = file_.GetTopic(static_cast<uint16_t>(context));
            EXPECT_TRUE(IsNoHelpTopic(*shown));
        }
    }
}

// The entries all point at the same topic, so the outcome depends on the context alone. The values
// cover both valid entries, one below the first, two between them and the filler 65535 of the last
// spare slot.
TEST_F(HelpFileTest, IndexLookUp) {
    const std::string topic = TopicRecord({{false, "T\r"}}, {});
    const int32_t at = static_cast<int32_t>(HelpHeaderSize);
    // Two valid entries and two spare ones; the spare context 300 is never consulted.
    ASSERT_TRUE(OpenBytes(HandMadeFile(topic, {{10, at}, {200, at}, {300, at}}, 2, 4)));
    const HelpIndex* index = file_.Index();
    ASSERT_NE(index, nullptr);
    struct Case {
        int context;
        bool found;
    };
    for (const Case& c : {Case{10, true}, Case{200, true}, Case{0, false}, Case{11, false},
                          Case{199, false}, Case{300, false}, Case{65535, false}}) {
        SCOPED_TRACE(c.context);
        const std::optional<int32_t> position =
            index->FindPosition(static_cast<uint16_t>(c.context));
        EXPECT_EQ(position.has_value(), c.found);
        std::unique_ptr<HelpTopic> shown = file_.GetTopic(static_cast<uint16_t>(c.context));
        EXPECT_EQ(IsNoHelpTopic(*shown), !c.found);
    }
    // Contexts compare as unsigned numbers.
    ASSERT_TRUE(OpenBytes(HandMadeFile(topic, {{1, at}, {0x8000, at}, {0xFFFE, at}}, 3, 3)));
    // Read as signed 16-bit numbers, 0x8000 and 0xFFFE would be negative and sort below 1, and the
    // look-up could miss them.
    EXPECT_TRUE(file_.Index()->FindPosition(0xFFFE).has_value());
    EXPECT_TRUE(file_.Index()->FindPosition(0x8000).has_value());
}

// 32768 empty paragraphs: readable, but more than a topic may have.
std::string TooManyParagraphs() {
    // An empty paragraph takes three bytes, a zero length and a wrap byte. The record is otherwise
    // complete, so only the count can be the reason for refusing it.
    std::string record = Word(TopicRecordType) + Word(32768);
    for (int i = 0; i < 32768; ++i) {
        record += Word(0) + '\x00';
    }
    return record + Word(0);
}

// Each record has one defect and is otherwise filled up with as many bytes as it announces, unless
// the missing bytes are the defect.
TEST_F(HelpFileTest, DamagedTopicRecordsGiveNoHelpTopic) {
    const std::string good = TopicRecord({{false, "Gut\r"}}, {});
    const int32_t at = static_cast<int32_t>(HelpHeaderSize);
    const std::string table(14, 'a');
    struct Case {
        const char* name;
        std::string record;
        int32_t position;
    };
    // Two cases rest on sums. At five bytes each, 13107 links take 65535 bytes, so 13108 are one
    // too many. The packed text of 17 bytes is used up by its 3 header and 14 table bytes, leaving
    // no codes for the five characters it promises.
    const std::vector<Case> cases = {
        {"position 0", good, 0},
        {"negative position", good, -1},
        {"position beyond the end", good, 5000},
        {"position at the index record", good, at + static_cast<int32_t>(good.size())},
        {"not a topic record", Word(10002) + good.substr(2), at},
        {"too many paragraphs", TooManyParagraphs(), at},
        {"stored length above the limit",
         Word(TopicRecordType) + Word(1) + Word(32768) + '\x00' + std::string(32768, 'x') + Word(0),
         at},
        {"reuse before any own table",
         Word(TopicRecordType) + Word(1) + Word(4) + '\x00' + std::string("\x03\x01\x00\x00", 4) +
             Word(0),
         at},
        {"packed codes cut short",
         Word(TopicRecordType) + Word(1) + Word(17) + '\x00' + std::string("\x02\x05\x00", 3) +
             table + Word(0),
         at},
        {"too many links", Word(TopicRecordType) + Word(0) + Word(13108) + std::string(65540, 0),
         at},
    };
    // The record is the only one in the file and context 42 is valid in the index, so the look-up
    // succeeds and the failure comes from reading the record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenBytes(HandMadeFile(c.record, {{42, c.position}}, 1, 1)));
        std::unique_ptr<HelpTopic> shown = file_.GetTopic(42);
        EXPECT_TRUE(IsNoHelpTopic(*shown));
    }
    // Records cut by the end of the file, which here comes right behind the topic.
    struct CutCase {
        const char* name;
        std::string record;
        std::string rest;  // what completes the record
    };
    const std::vector<CutCase> cutCases = {
        {"link table cut short", Word(TopicRecordType) + Word(0) + Word(2) + std::string(7, 0),
         std::string(3, 0)},
        {"link count missing", Word(TopicRecordType) + Word(0), Word(0)},
        {"stored text cut short", Word(TopicRecordType) + Word(1) + Word(10) + '\x00' + "abc",
         "defghij" + Word(0)},
        {"paragraph header cut short", Word(TopicRecordType) + Word(1) + Word(10),
         '\x00' + std::string("0123456789") + Word(0)},
    };
    for (const CutCase& c : cutCases) {
        SCOPED_TRACE(c.name);
        // Built only for its length. With no records the index comes first, and the topic's
        // position is the 24 bytes in front of it: 12 of header, 6 of index numbers, 2 for the
        // context and 4 for the position. The second build uses that number.
        const std::string front = HandMadeFile("", {{42, 0}}, 1, 1);
        std::string bytes = HandMadeFile("", {{42, static_cast<int32_t>(front.size())}}, 1, 1);
        // Appended behind the index, so the end of the file cuts the record and no index bytes can
        // be misread as its remainder. The length field in the header is not updated, and the
        // completed record below reads all the same.
        bytes += c.record;
        ASSERT_TRUE(OpenBytes(bytes));
        std::unique_ptr<HelpTopic> shown = file_.GetTopic(42);
        EXPECT_TRUE(IsNoHelpTopic(*shown));
        // The counter-check: with the remaining bytes added the same record is accepted, which
        // shows that the cut was the cause.
        ASSERT_TRUE(OpenBytes(bytes + c.rest));
        std::unique_ptr<HelpTopic> whole = file_.GetTopic(42);
        EXPECT_FALSE(IsNoHelpTopic(*whole)) << "the record should read once it is complete";
    }
}

// Guards against a small file that unpacks to a huge topic. Sixteen paragraphs give 1048560
// characters and are accepted, seventeen give 1114095 and are refused as a whole, not shortened.
TEST_F(HelpFileTest, TopicTextBeyondTheMemoryBudgetIsRefused) {
    // Each paragraph unpacks to 65535 characters from a few hundred bytes of run codes.
    std::string codes;
    for (int i = 0; i < 257; ++i) {
        // Read low half first this is E, E, D, F, 0, 0: a run with a two-digit count, 0xFD + 2 =
        // 255, of table entry 0, then entry 0 once more. Three bytes thus yield 256 characters.
        codes += std::string("\xEE\xFD\x00", 3);  // a run of 255 times T[0], then one T[0]
    }
    // The header announces 0xFFFF characters. The 257 code groups would give 65792, so unpacking
    // has to stop at the announced length.
    const std::string packed = std::string("\x02\xFF\xFF", 3) + std::string(14, '=') + codes;
    auto record = [&packed](int paragraphs) {
        std::string bytes = Word(TopicRecordType) + Word(paragraphs);
        for (int i = 0; i < paragraphs; ++i) {
            bytes += Word(static_cast<int>(packed.size())) + '\x00' + packed;
        }
        return bytes + Word(0);
    };
    const int32_t at = static_cast<int32_t>(HelpHeaderSize);
    ASSERT_TRUE(OpenBytes(HandMadeFile(record(16), {{1, at}}, 1, 1)));
    std::unique_ptr<HelpTopic> large = file_.GetTopic(1);
    ASSERT_EQ(large->Paragraphs().size(), 16u);
    EXPECT_EQ(large->Paragraphs()[15].text, std::string(65535, '='));
    ASSERT_TRUE(OpenBytes(HandMadeFile(record(17), {{1, at}}, 1, 1)));
    std::unique_ptr<HelpTopic> tooLarge = file_.GetTopic(1);
    EXPECT_TRUE(IsNoHelpTopic(*tooLarge));
}

// The bell is set on the file before the topic is fetched, and the topic rings it during layout of
// the unbroken 300-character word. The count of 1 also shows that setting the width and then
// reading a line does not ring twice.
TEST_F(HelpFileTest, TopicsRingTheBellOfTheirFile) {
    const std::string line = "#1" + std::string(300, 'a');
    const int32_t at = static_cast<int32_t>(HelpHeaderSize);
    ASSERT_TRUE(OpenBytes(HandMadeFile(TopicRecord({{true, line}}, {}), {{3, at}}, 1, 1)));
    int rings = 0;
    file_.SetBell([&rings] { ++rings; });
    std::unique_ptr<HelpTopic> topic = file_.GetTopic(3);
    topic->SetWidth(250);
    topic->GetLine(1);
    EXPECT_EQ(rings, 1);
}

// What a topic reads as: its lines at width 20 and the places of its links, which the layout and
// the link look-up must agree on.
struct TopicReading {
    // Kept as plain strings so that two readings can be compared with == and a mismatch is easy to
    // read.
    std::vector<std::string> lines;
    std::vector<std::string> linkPlaces;

    // Equal only if both the lines and the link places agree.
    bool operator==(const TopicReading&) const = default;
};

// The lines are read first because that sets the width which the link positions depend on. Each
// link is then looked up in two ways, from the list of all positions and singly by number, and the
// results must match.
TopicReading ReadingOf(HelpTopic& topic) {
    TopicReading reading{AllLines(topic, 20), {}};
    const std::vector<HelpLinkPosition> positions = topic.GetLinkPositions();
    EXPECT_EQ(positions.size(), static_cast<size_t>(topic.NumLinks()));
    for (int i = 1; i <= topic.NumLinks(); ++i) {
        const HelpLinkPlace place = topic.GetLink(i);
        // A wrong count is only an EXPECT failure above and does not stop the test, so the index
        // is checked here before it is used.
        if (static_cast<size_t>(i) <= positions.size()) {
            EXPECT_EQ(place.column, positions[static_cast<size_t>(i - 1)].column) << "link " << i;
            EXPECT_EQ(place.line, positions[static_cast<size_t>(i - 1)].line) << "link " << i;
        }
        EXPECT_GE(place.line, 0);
        EXPECT_LE(place.line, topic.NumLines());
        // A damaged offset or length can reach past the end of the text, so the link text may be
        // shorter than the stored length but never longer.
        EXPECT_LE(topic.LinkText(i).size(), topic.Links()[static_cast<size_t>(i - 1)].length);
        // Written as line:column+length>target. The link in topic 2 below, the first word of the
        // first line, becomes "1:0+4>1".
        reading.linkPlaces.push_back(
            std::to_string(place.line) + ":" + std::to_string(place.column) + "+" +
            std::to_string(place.length) + ">" + std::to_string(place.target));
    }
    for (const std::string& line : reading.lines) {
        EXPECT_LE(line.size(), 255u);
    }
    return reading;
}

// Every truncation and every single damaged byte of a sound file must leave the reader in one
// piece. A truncated file loses its index, which comes last: it is refused when not even the
// magic is left, and otherwise every topic is NoHelpTopic. A damaged byte inside one topic's
// record leaves the other topic as it was; anywhere, the topics read consistently.
TEST_F(HelpFileTest, SurvivesEveryTruncationAndDamagedByte) {
    const std::vector<HelpFileTopic> topics = {
        {1,
         {{true, "Erster Absatz mit #1Farbe#! und einem Verweis.\r"},
          {false, std::string(40, '-') + "\r\r"},
          {true, "Zweiter Absatz, aaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbb.\r"}},
         {{2, 40, 7}}},
        {2, {{false, "Ziel\r"}}, {{1, 1, 4}}},
    };
    std::string image;
    size_t failedTopic = 0;
    size_t failedParagraph = 0;
    ASSERT_EQ(BuildHelpFile(topics, image, failedTopic, failedParagraph), BuildResult::Ok);
    ASSERT_TRUE(OpenBytes(image));
    // The starts of both topic records and of the index. The third one marks the end of topic 2's
    // record, and the order asserted below makes the ranges between them valid.
    const std::vector<size_t> recordStarts = {static_cast<size_t>(*file_.Index()->FindPosition(1)),
                                              static_cast<size_t>(*file_.Index()->FindPosition(2)),
                                              static_cast<size_t>(file_.IndexPosition())};
    ASSERT_LT(recordStarts[0], recordStarts[1]);
    ASSERT_LT(recordStarts[1], recordStarts[2]);
    // Readings of the undamaged topics, context 1 at index 0, as the standard for comparison.
    std::vector<TopicReading> sound;
    for (uint16_t context : {1, 2}) {
        sound.push_back(ReadingOf(*file_.GetTopic(context)));
        EXPECT_FALSE(IsNoHelpTopic(*file_.GetTopic(context)));
    }

    for (size_t length = 0; length < image.size(); ++length) {
        SCOPED_TRACE(length);
        // Only lengths 0 to 4 may be refused. From 5 bytes on the file opens, but without a
        // complete index.
        ASSERT_EQ(OpenBytes(image.substr(0, length)), length > HelpMagic.size());
        if (length > HelpMagic.size()) {
            for (uint16_t context : {1, 2, 3}) {
                EXPECT_TRUE(IsNoHelpTopic(*file_.GetTopic(context)));
            }
        }
    }
    for (size_t at = 0; at < image.size(); ++at) {
        SCOPED_TRACE(at);
        // Zero and 0xFF push counts and lengths to their extremes, and flipping the top bit
        // changes every byte, even one that is already 0x00 or 0xFF. The cast to unsigned char
        // keeps a negative char from being sign-extended.
        for (int value : {0x00, 0xFF, static_cast<unsigned char>(image[at]) ^ 0x80}) {
            std::string damaged = image;
            damaged[at] = static_cast<char>(value);
            if (!OpenBytes(damaged)) {
                // Damage behind the magic must not stop the file from opening.
                EXPECT_LT(at, HelpMagic.size());
                continue;
            }
            // Topic 3 does not exist, but a damaged index may seem to contain it or point
            // elsewhere. ReadingOf checks its consistency in any case.
            for (uint16_t context : {1, 2, 3}) {
                const TopicReading reading = ReadingOf(*file_.GetTopic(context));
                // Damage within the record of topic 1 (or 2) leaves the other one alone.
                const bool inOtherRecord =
                    (context == 2 && at >= recordStarts[0] && at < recordStarts[1]) ||
                    (context == 1 && at >= recordStarts[1] && at < recordStarts[2]);
                if (inOtherRecord) {
                    // Compared only for damage inside the other topic's record. A damaged header,
                    // index or own record may rightly change what is read.
                    EXPECT_EQ(reading, sound[context - 1u]) << "context " << context;
                }
            }
        }
    }
}

}  // namespace
