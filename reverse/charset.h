// The character set of a Fido message, chosen from its CHRS, CHARSET and CODEPAGE kludges, and
// the conversion of its texts to code page 437 through the C library's iconv.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reverse/fido_text.h"

// The sets that are converted; every other set is kept as it stands.
enum class Charset { Cp437, Latin1, Latin9, Cp1252, Cp850, Utf8, Other };

struct CharsetChoice {
    Charset charset = Charset::Cp437;
    // The CHRS, CHARSET and CODEPAGE kludges are consumed (not carried into ZConnect).
    bool kludgesConsumed = true;
};

// Decides from the kludges (texts without their 01 byte).
CharsetChoice chooseCharset(const std::vector<std::string_view>& kludges);
// The same from a split text's kludges and their kinds.
CharsetChoice chooseCharset(const FidoText& text);

// Converts texts to code page 437: ASCII stays, every other character becomes the code page 437
// byte that shows it, "?" when there is none (and for every byte of a malformed UTF-8 sequence,
// as RFC 3629 defines it); the no-break space becomes a blank. Cp437 and Other are copied
// unchanged. Time is linear in the text's length whatever its bytes. The converter keeps
// iconv's answers for its lifetime, so that a character is looked up once and not for every time
// it stands in a text; one converter serves a whole run.
class CharsetConverter {
public:
    CharsetConverter();
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    // Appends the converted text.
    void convert(std::string_view text, Charset charset, std::string& out);
    // The same in place.
    void convert(std::string& text, Charset charset);
    // Writes the converted text to `out`, which has room for text.size() bytes (no character
    // grows); answers the end of what was written.
    char* convertInto(std::string_view text, Charset charset, char* out);

    // For a set of one byte per character that is converted: the code page 437 byte of every
    // byte, as convert turns it. Null for UTF-8 and for the sets that are kept.
    const std::array<char, 256>* singleByteTable(Charset charset);

private:
    static constexpr size_t ConvertedSets = 5;  // the sets of one byte per character
    static constexpr uint32_t Bmp = 0x10000;

    char askIconv(uint32_t point);
    char encodeOne(uint32_t point);
    char answerOf(uint32_t slot);
    const std::array<char, 256>& byteTable(Charset charset);
    char* convertUtf8(std::string_view text, char* out);

    void* toCp437_ = nullptr;  // iconv from UCS-4 into code page 437, opened on first use
    bool toCp437Opened_ = false;
    // Per code point of the BMP its byte, -1 when iconv was not asked yet; then one slot "?" for
    // every other character.
    std::vector<int16_t> answers_;
    std::array<std::array<char, 256>, ConvertedSets> tables_{};
    std::array<bool, ConvertedSets> tablesBuilt_{};
};
