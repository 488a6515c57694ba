#include "gateway/log_format.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatLogText(format, args);
    va_end(args);
    return text;
}

// A value from mail or a command line can neither carry an escape sequence into the log nor
// start a line of its own; the format's own line feeds stay.
TEST(LogFormat, ControlBytesOfInsertedTextsBecomeQuestionMarks) {
    EXPECT_EQ(formatted("BET: %s", "\x1b[2J\x1b]0;boss\x07Hallo"), "BET: ?[2J?]0;boss?Hallo");
    EXPECT_EQ(formatted("Datei %s nicht gefunden!", "spool/a\n01.01, 00:00: Alles gut"),
              "Datei spool/a?01.01, 00:00: Alles gut nicht gefunden!");
    EXPECT_EQ(formatted("%s|%s", "\x01\x1f\x7f\t\r", "\x80\xfe ok"), "?????|\x80\xfe ok");
    EXPECT_EQ(formatted("Zeile\nZeile %s\n\n", "x"), "Zeile\nZeile x\n\n");
}

// The other conversions come out as printf writes them.
TEST(LogFormat, OtherConversionsAsPrintfWritesThem) {
    const struct {
        std::string got;
        std::string expected;
    } cases[] = {
        {formatted("%d %u %lu %02u %08lx", -1, 2u, 3ul, 4u, 0xABCul), "-1 2 3 04 00000abc"},
        {formatted("%lld %llu %zu %i %o %X", -5ll, 6ull, size_t{7}, 8, 9u, 255u), "-5 6 7 8 11 FF"},
        {formatted("[%5s|%-4s|%.2s|%*d|%.*s]", "ab", "c", "xyz", 3, 7, 1, "\x1bq"),
         "[   ab|c   |xy|  7|?]"},
        {formatted("%c%c 100%%", 'F', 'G'), "FG 100%"},
        {formatted("ohne"), "ohne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
