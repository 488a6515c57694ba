// The character set of a Fido message, chosen from its CHRS, CHARSET and CODEPAGE kludges, and
// the conversion of its texts to code page 437 through the C library's iconv.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The sets that are converted; every other set is kept as it stands.
enum class Charset { Cp437, Latin1, Latin9, Cp1252, Cp850, Utf8, Other };

struct CharsetChoice {
    Charset charset = Charset::Cp437;
    // The CHRS, CHARSET and CODEPAGE kludges are consumed (not carried into ZConnect).
    bool kludgesConsumed = true;
};

// Decides from the kludges (texts without their 01 byte).
CharsetChoice chooseCharset(const std::vector<std::string_view>& kludges);

// True for the kludges that chooseCharset reads.
bool isCharsetKludge(std::string_view kludge);

// Appends the text converted to code page 437: ASCII stays, every other character becomes the
// code page 437 byte that shows it, "?" when there is none (and for every byte of a malformed
// UTF-8 sequence); the no-break space becomes a blank. Cp437 and Other are copied unchanged.
void convertCharset(std::string_view text, Charset charset, std::string& out);

// The same in place.
void convertCharset(std::string& text, Charset charset);

// For a set of one byte per character that is converted: the code page 437 byte of every byte,
// as convertCharset turns it. Null for UTF-8 and for the sets that are kept.
const std::array<char, 256>* singleByteTable(Charset charset);
