/*
 * Tests the reading of ZConnect headers from a buffer file and the parsers for numbers, EDA dates
 * and organisation texts. The reader tests write a buffer to the scratch directory and open it;
 * readZcHeader then fills a header and leaves the file position at the body, where the next read
 * goes on. It does not skip the body, so a test that wants the next header must seek over LEN
 * bytes first. The reader and date fixtures set Berlin time, because parseZcDate reads the
 * sender's wall clock as local time.
 */
#include "converter/zconnect.h"

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "scratch_dir.h"

namespace {

class ZcReaderTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // tzset makes the C library take over the new TZ value; localtime_r alone need not look at
        // it again.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }

    // Opens a buffer holding `contents`.
    platform::InputFile& open(const std::string& contents) {
        // Each call replaces the same file and reopens the same member. The returned reference is
        // input_ itself, so a test can go on from the position where the reader stopped. The check
        // below is EXPECT, since ASSERT needs a function returning void.
        writeFile("buffer", contents);
        EXPECT_TRUE(input_.open(path("buffer")));
        return input_;
    }

    HeaderResult read(const std::string& contents) { return readZcHeader(open(contents), header_); }

    platform::InputFile input_;
    ZcHeader header_;
};

// Holds the required lines except LEN, and no closing empty line, so that each test can append its
// own lines, the LEN and the end of the header. As a later line replaces an earlier one, appended
// lines can also override these values.
const std::string MinimalHeader =
    "ABS: hugo@box.zer\r\nEDA: 19960429223000S+2\r\nEMP: /FIDO/TEST\r\nMID: 1@box.zer\r\n";

TEST_F(ZcReaderTest, ReadsAHeaderAndStopsAtTheBody) {
    // A second header follows the five body bytes directly: a reader that ran past the empty line
    // would pick up its lines too.
    ASSERT_EQ(read(MinimalHeader + "LEN: 5\r\n\r\nHallo" + MinimalHeader),
              HeaderResult::HeaderComplete);
    EXPECT_EQ(header_.abs, "hugo@box.zer");
    EXPECT_EQ(header_.emp, std::vector<std::string>{"/FIDO/TEST"});
    EXPECT_EQ(header_.len, 5u);
    // No FILE line was given, so this is the default name.
    EXPECT_EQ(header_.file, "binaer.zer");
    char body[5];
    // The read must begin exactly behind the empty line, whatever the reader fetched ahead.
    EXPECT_EQ(input_.read(body, 5), 5u);
    EXPECT_EQ(std::string(body, 5), "Hallo");
}

TEST_F(ZcReaderTest, HeaderRules) {
    struct Case {
        const char* name;
        std::string extraLines;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*check)(const ZcHeader&);
    } cases[] = {
        {"lower-case names are recognised", "abs: other@box\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.abs, "other@box"); }},
        {"a blank before the colon hides the name", "ABS : other@box\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.abs, "hugo@box.zer"); }},
        {"carriage returns vanish wherever they stand", "BET: a\rb\r\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.bet, "ab"); }},
        {"leading blanks and tabs of a value are skipped, trailing ones stay",
         "BET: \t Betreff  \n", [](const ZcHeader& h) { EXPECT_EQ(h.bet, "Betreff  "); }},
        {"STAT EB marks a receipt", "STAT: eb\r\n",
         [](const ZcHeader& h) { EXPECT_TRUE(h.isReceipt); }},
        {"STAT with another value does not", "STAT: EB CTL\r\n",
         [](const ZcHeader& h) { EXPECT_FALSE(h.isReceipt); }},
        {"EB with any value requests a receipt", "EB:\r\n",
         [](const ZcHeader& h) { EXPECT_TRUE(h.receiptRequested); }},
        {"TYP with any value marks binary content", "TYP: TEXT\r\n",
         [](const ZcHeader& h) { EXPECT_TRUE(h.typPresent); }},
        {"U-CONTROL", "U-CONTROL: CANCEL\r\n", [](const ZcHeader& h) { EXPECT_TRUE(h.uControl); }},
        {"## subject requests a receipt", "BET: ##Wort\r\n",
         [](const ZcHeader& h) {
             // The two signs are removed from the subject, and the request gets a flag of its own,
             // apart from the receiptRequested that an EB line sets.
             EXPECT_EQ(h.bet, "Wort");
             EXPECT_TRUE(h.receiptBySubject);
         }},
        {"subject is cut to 70", "BET: " + std::string(98, 's') + "\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.bet, std::string(70, 's')); }},
        {"F-TO over 35 characters is ignored", "F-TO: " + std::string(36, 'n') + "\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.fTo, ""); }},
        {"F-TO of 35 characters is kept", "F-TO: " + std::string(35, 'n') + "\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.fTo, std::string(35, 'n')); }},
        {"EDA is cut to 28", "EDA: " + std::string(40, '1') + "\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.eda, std::string(28, '1')); }},
        {"a later line replaces an earlier one", "MID: 2@box\r\nMID: 3@box\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.mid, "3@box"); }},
        {"unknown names are ignored", "X-FOO: bar\r\n", [](const ZcHeader&) {}},
        {"a 150-character line keeps its first 100 characters",
         "ORG: " + std::string(145, 'o') + "\r\nFILE: next.bin\r\n",
         [](const ZcHeader& h) {
             // The limit counts the name as well: "ORG: " takes 5 of the 100 characters and leaves
             // 95 for the value. The 50 characters beyond it are dropped up to the line end, so
             // FILE is still read as a line of its own.
             EXPECT_EQ(h.org, std::string(95, 'o'));
             EXPECT_EQ(h.file, "next.bin");
         }},
        {"a value ends at a NUL byte", std::string("BET: ab\0cd\r\n", 12),
         [](const ZcHeader& h) { EXPECT_EQ(h.bet, "ab"); }},
        {"KOM reads leading digits", "KOM: 12abc\r\n",
         [](const ZcHeader& h) { EXPECT_EQ(h.kom, 12u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same header_ serves all cases, so readZcHeader must clear what the previous case
        // left. After "STAT: eb" has set isReceipt, for example, the next case expects it to be
        // false.
        ASSERT_EQ(read(MinimalHeader + c.extraLines + "LEN: 0\r\n\r\n"),
                  HeaderResult::HeaderComplete);
        c.check(header_);
    }
}

TEST_F(ZcReaderTest, RecipientsKeepTheirOrderUpTo49) {
    std::string lines;
    // With the one in MinimalHeader this makes 56 recipients. The first 49 stay, so index 48 holds
    // "/B/47"; the surplus is dropped without the header counting as damaged.
    for (int i = 0; i < 55; ++i) {
        lines += "EMP: /B/" + std::to_string(i) + "\r\n";
    }
    ASSERT_EQ(read(MinimalHeader + lines + "LEN: 0\r\n\r\n"), HeaderResult::HeaderComplete);
    // ASSERT ends the test here if the list is too short, before emp[48] would reach past its end.
    ASSERT_EQ(header_.emp.size(), 49u);
    EXPECT_EQ(header_.emp[0], "/FIDO/TEST");
    EXPECT_EQ(header_.emp[48], "/B/47");
}

TEST_F(ZcReaderTest, DamagedHeaders) {
    // Every required line is left out once. A MID of blanks only counts as missing, even though it
    // follows a valid one, because it replaces that one. A LEN of -1 becomes 0xFFFFFFFF, the same
    // value that parseZcNumber gives for numbers beyond 32 bits, and is refused.
    struct Case {
        const char* name;
        std::string buffer;
    } cases[] = {
        {"line without colon", MinimalHeader + "LEN 5\r\n\r\n"},
        {"no LEN", MinimalHeader + "\r\n"},
        {"LEN of all bits set", MinimalHeader + "LEN: -1\r\n\r\n"},
        {"LEN beyond 32 bits", MinimalHeader + "LEN: 99999999999\r\n\r\n"},
        {"no ABS", "EDA: 1\r\nEMP: a@b\r\nMID: 1@b\r\nLEN: 0\r\n\r\n"},
        {"no EDA", "ABS: a@b\r\nEMP: a@b\r\nMID: 1@b\r\nLEN: 0\r\n\r\n"},
        {"no EMP", "ABS: a@b\r\nEDA: 1\r\nMID: 1@b\r\nLEN: 0\r\n\r\n"},
        {"no MID", "ABS: a@b\r\nEDA: 1\r\nEMP: a@b\r\nLEN: 0\r\n\r\n"},
        {"empty MID value", MinimalHeader + "MID:   \r\nLEN: 0\r\n\r\n"},
        {"stray empty line", "\r\n" + MinimalHeader + "LEN: 0\r\n\r\n"},
        {"binary garbage", std::string("\x01\x02\xff\xfe garbage\n", 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.buffer), HeaderResult::BufferDamaged);
    }
}

TEST_F(ZcReaderTest, EndOfBufferInsideOrBeforeAHeader) {
    // An empty buffer, or a header that breaks off before its empty line, is the end of the buffer
    // and not damage, whether or not the last line has its line end.
    EXPECT_EQ(read(""), HeaderResult::EndOfBuffer);
    EXPECT_EQ(read("ABS: a@b\r\nEDA: 1\r\n"), HeaderResult::EndOfBuffer);
    EXPECT_EQ(read("ABS: a@b\r\nEDA: 1"), HeaderResult::EndOfBuffer);
    ASSERT_EQ(read(MinimalHeader + "LEN: 2\r\n\r\nab"), HeaderResult::HeaderComplete);
    // Steps over the two body bytes "ab", so that the next call starts at the very end.
    ASSERT_TRUE(input_.seekRelative(2));
    EXPECT_EQ(readZcHeader(input_, header_), HeaderResult::EndOfBuffer);
}

TEST_F(ZcReaderTest, LenPastTheEndMeetsTheEndOfTheBuffer) {
    ASSERT_EQ(read(MinimalHeader + "LEN: 4000000000\r\n\r\nshort"), HeaderResult::HeaderComplete);
    // The distance fits an unsigned 32-bit LEN but not a signed 32-bit offset. Seeking past the
    // end succeeds; only the next header read notices the end.
    ASSERT_TRUE(input_.seekRelative(4000000000));
    EXPECT_EQ(readZcHeader(input_, header_), HeaderResult::EndOfBuffer);
}

TEST(ZcNumber, SignDigitsAndOverflow) {
    // After an optional sign the leading digits count, and no digits give 0. A minus wraps modulo
    // 2^32, so -1 is 0xFFFFFFFF, while too large a number stops at that maximum: 4294967296 does
    // not wrap to 0.
    EXPECT_EQ(parseZcNumber("123"), 123u);
    EXPECT_EQ(parseZcNumber("+7x"), 7u);
    EXPECT_EQ(parseZcNumber("abc"), 0u);
    EXPECT_EQ(parseZcNumber("-1"), 0xFFFFFFFFu);
    EXPECT_EQ(parseZcNumber("4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(parseZcNumber("4294967296"), 0xFFFFFFFFu);
}

class ZcDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
};

TEST_F(ZcDateTest, DigitsAreUtcAndTheOffsetGivesTheSendersLocalTime) {
    // 29 April 1996 22:30 UTC with S+2: local 00:30 on 30 April, read as Berlin time.
    const std::time_t t = static_cast<std::time_t>(parseZcDate("19960429223000S+2"));
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 96 and 3 mean April 1996.
    EXPECT_EQ(local.tm_year, 96);
    EXPECT_EQ(local.tm_mon, 3);
    EXPECT_EQ(local.tm_mday, 30);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(local.tm_sec, 0);
}

TEST_F(ZcDateTest, NegativeOffsetRollsBackADay) {
    // 02:00 UTC on 1 March less 5 hours is 21:00 the day before, which is 29 February in the leap
    // year 1996.
    const std::time_t t = static_cast<std::time_t>(parseZcDate("19960301020000W-5"));
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_mon, 1);
    EXPECT_EQ(local.tm_mday, 29);
    EXPECT_EQ(local.tm_hour, 21);
}

TEST_F(ZcDateTest, MalformedDatesGiveTheCurrentTime) {
    // The texts have, in turn, too few digits, no offset after the zone letter, a letter among the
    // digits, the year 1979, the month 00, and no characters at all.
    const char* cases[] = {"1996042922",        "19960429223000S",   "1996042922300xS+2",
                           "19790429223000S+2", "19960029223000S+2", ""};
    for (const char* eda : cases) {
        SCOPED_TRACE(eda);
        // The two clock readings may fall into different seconds, hence the tolerance of 2.
        EXPECT_NEAR(static_cast<double>(parseZcDate(eda)), static_cast<double>(time(nullptr)), 2);
    }
}

// The local time handed out beside the result is the result's own, also where the offset rolls
// over a day, into the hour that daylight saving time skips or repeats, and for malformed texts.
TEST_F(ZcDateTest, TheLocalTimeGivenBesideIsTheResultsOwn) {
    const char* cases[] = {"19960429223000S+2", "19960301020000W-5", "20240331020000W+0",
                           "20241027023000S+0", "20241027013000W+1", "19960429223000S",
                           "20291231235959W+1", "19960429223099S+2"};
    for (const char* eda : cases) {
        SCOPED_TRACE(eda);
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(parseZcDate(eda, local));
        std::tm expected{};
        localtime_r(&t, &expected);
        // tm_isdst must be filled in for this to hold: 02:30 on 27 October 2024 occurs twice in
        // Berlin, and only that field tells mktime which of the two is meant.
        EXPECT_EQ(std::mktime(&local), t);
        EXPECT_EQ(local.tm_year, expected.tm_year);
        EXPECT_EQ(local.tm_mon, expected.tm_mon);
        EXPECT_EQ(local.tm_mday, expected.tm_mday);
        EXPECT_EQ(local.tm_hour, expected.tm_hour);
        EXPECT_EQ(local.tm_min, expected.tm_min);
        EXPECT_EQ(local.tm_sec, expected.tm_sec);
        EXPECT_EQ(local.tm_isdst, expected.tm_isdst);
    }
}

// The offset handed out names, with the local time beside it, the instant of the EDA: the zone of
// the EDA, also one with minutes; the gateway's own for a date without zone (the current time).
TEST_F(ZcDateTest, TheOffsetBesideTheLocalTimeGivesTheInstant) {
    // All cases name 20:30 UTC on 29 April 1996, so only the wall clock and the offset in minutes
    // differ. With W+5:45 the clock shows 02:15 on the next day.
    struct Case {
        const char* eda;
        int32_t offset;
        int hour, minute;
    } cases[] = {
        {"19960429203000S+2", 120, 22, 30}, {"19960429203000W-3:30", -210, 17, 0},
        {"19960429203000W+0", 0, 20, 30},   {"19960429203000W+5:45", 345, 2, 15},
        {"19960429203000W-99", 0, 20, 30},  // no zone on earth: counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eda);
        std::tm local{};
        // No case expects 1, so an offset that was never written shows up.
        int32_t offset = 1;
        parseZcDate(c.eda, local, offset);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.minute);
        // Reading the local fields as if they were UTC and taking off the offset gives the
        // instant: 22:30 less 120 minutes is 20:30 UTC, or 830809800.
        EXPECT_EQ(platform::fromUtcTime(local) - offset * 60, 830809800);
    }
    // Without a zone the date is the current time in the gateway's zone.
    std::tm local{};
    int32_t offset = 0;
    const int64_t now = parseZcDate("19960429203000", local, offset);
    EXPECT_EQ(platform::fromUtcTime(local) - offset * 60, now);
    // Berlin is 60 minutes ahead of UTC in winter and 120 in summer, so the result depends on the
    // day the test runs.
    EXPECT_TRUE(offset == 60 || offset == 120) << offset;
    // A local time that falls into the hour skipped in spring rolls over; the offset follows.
    parseZcDate("20240331020000W+0", local, offset);
    // The expected value is 02:00 UTC on 31 March 2024. If the clock moves on to 03:00, the offset
    // must become 60 to name the same instant.
    EXPECT_EQ(platform::fromUtcTime(local) - offset * 60, 1711850400);
}

TEST_F(ZcDateTest, HugeOffsetDoesNotOverflow) {
    // Fourteen digits do not fit a 32-bit int. Taken as hours, the negative offset would give
    // about -3.6e17 seconds, far below the limit of -1e15.
    EXPECT_GT(parseZcDate("19960429223000S+99999999999999"), 0);
    EXPECT_GT(parseZcDate("19960429223000S-99999999999999"), -1e15);
}

TEST(CleanOrganisation, KeepsTenToFortyCharactersBeforeParentheses) {
    // Either parenthesis ends the text, and trailing blanks go as well. What remains must have 10
    // to 40 characters, otherwise the result is empty: 41 characters are not cut to 40. "Zehn
    // Zeich)en dahinter" keeps exactly 10.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Verein fuer Datenfunk e.V.", "Verein fuer Datenfunk e.V."},
        {"Verein fuer Datenfunk (Koeln) und mehr", "Verein fuer Datenfunk"},
        {"Kurz", ""},
        {"123456789", ""},
        {"1234567890", "1234567890"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), ""},
        {"(alles geklammert)", ""},
        {"", ""},
        {"Mit Tab\tdahinter ganz lang", ""},
        {"Leerzeichen am Ende      ", "Leerzeichen am Ende"},
        {"Zehn Zeich)en dahinter", "Zehn Zeich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // cleanOrganisation changes its argument in place, so it works on a copy of the constant
        // case.
        std::string org = c.in;
        cleanOrganisation(org);
        EXPECT_EQ(org, c.out);
    }
}

}  // namespace
