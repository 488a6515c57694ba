// Unpacking and packing of paragraph text.
#include "help/help_pack.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_order.h"

namespace {

// Code values: 0 to 13 name a table character, 14 starts a run, 15 escapes one byte.
constexpr int LastTableCode = 13;
constexpr int RunCode = 14;
constexpr int ByteCode = 15;
// A run count is stored minus 2, in one code (0 to 13, and 15) or as a byte after code 14.
constexpr int CountBias = 2;
// Stored minus 2, a run of 255 becomes 253 and unpacks to 255 again. A run of 256 would be stored
// as 254, which unpacks to 0 characters.
constexpr size_t LongestRun = 255;

// Reads 4-bit codes from a byte string, the low half of each byte first.
class CodeReader {
public:
    explicit CodeReader(std::string_view bytes) : bytes_(bytes) {}

    // The next code, or -1 when the bytes are used up.
    int Next() {
        // `half_` counts half bytes, so half of it is the byte index and its lowest bit picks the
        // half: the byte 0x3A gives code 10, then code 3.
        if (half_ / 2 >= bytes_.size()) {
            return -1;
        }
        const unsigned char byte = static_cast<unsigned char>(bytes_[half_ / 2]);
        const int code = (half_ % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
        ++half_;
        return code;
    }

    // A byte made of the next two codes, the first giving the low four bits; -1 at the end.
    int NextByte() {
        // Two separate statements fix the order of the reads; within one expression the compiler
        // could take the high half first. Codes 1 and 4 give 0x41.
        const int low = Next();
        const int high = Next();
        return (low < 0 || high < 0) ? -1 : (low | (high << 4));
    }

private:
    std::string_view bytes_;
    size_t half_ = 0;
};

class CodeWriter {
public:
    void Put(int code) {
        // Each even code opens a new byte whose high half is 0 until the next code fills it. Codes
        // must lie between 0 and 15, or they would spill into the other half.
        if (!odd_) {
            bytes_ += static_cast<char>(code);
        } else {
            bytes_.back() =
                static_cast<char>(static_cast<unsigned char>(bytes_.back()) | (code << 4));
        }
        odd_ = !odd_;
    }
    void PutByte(int byte) {
        Put(byte & 0x0F);
        Put((byte >> 4) & 0x0F);
    }
    // Ends the writer: the bytes are moved out but `odd_` keeps its value, so no Put may follow.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
    bool odd_ = false;
};

// The character named by a code that follows a run count: a table character or an escaped byte.
int RunCharacter(CodeReader& codes, const CodeTable& table) {
    const int code = codes.Next();
    if (code < 0) {
        return -1;
    }
    if (code <= LastTableCode) {
        return static_cast<unsigned char>(table[static_cast<size_t>(code)]);
    }
    // Code 14 is read here just like 15, as the mark of an escaped byte, since a run cannot start
    // inside a run.
    return codes.NextByte();
}

bool UnpackCodes(std::string_view codeBytes, const CodeTable& table, size_t length,
                 std::string& text) {
    CodeReader codes(codeBytes);
    text.clear();
    text.reserve(length);
    // The unpacked length ends the loop, not the end of the codes, so a padding half at the end is
    // not taken for table character 0. Length 0 gives an empty text without reading a code.
    while (text.size() < length) {
        const int code = codes.Next();
        if (code < 0) {
            return false;
        }
        if (code <= LastTableCode) {
            text += table[static_cast<size_t>(code)];
            continue;
        }
        if (code == ByteCode) {
            const int byte = codes.NextByte();
            if (byte < 0) {
                return false;
            }
            text += static_cast<char>(byte);
            continue;
        }
        // Codes 14, 3, 0 give five times table character 0. A count code of 14 announces a whole
        // byte instead: 14, 14, 14, 0, 0 gives sixteen.
        int count = codes.Next();
        if (count == RunCode) {
            count = codes.NextByte();
        }
        const int character = count < 0 ? -1 : RunCharacter(codes, table);
        if (character < 0) {
            return false;
        }
        // The count is kept in a byte: 254 and 255 give runs of 0 and 1.
        const size_t repeat = static_cast<size_t>((count + CountBias) & 0xFF);
        // A run reaching past the unpacked length is cut there, so the text never grows beyond it.
        // A run of 0 adds nothing but has used up codes, so the loop still comes to an end.
        text.append(std::min(repeat, length - text.size()), static_cast<char>(character));
    }
    return true;
}

// A character 0 may match an unfilled place of the table; that is harmless, as the place unpacks
// to 0 too.
int TableCode(const CodeTable& table, char c) {
    const auto* found = std::find(table.begin(), table.end(), c);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

void PutCharacter(CodeWriter& codes, int tableCode, char c) {
    if (tableCode >= 0) {
        codes.Put(tableCode);
    } else {
        codes.Put(ByteCode);
        codes.PutByte(static_cast<unsigned char>(c));
    }
}

bool CountFitsOneCode(size_t storedCount) {
    // 14 is left out because UnpackCodes takes it as the sign that a count byte follows; 15 has no
    // such meaning in this place.
    return storedCount <= static_cast<size_t>(LastTableCode) || storedCount == ByteCode;
}

// Codes a run pays for beyond its character: the run code and the count.
size_t RunOverhead(size_t run) {
    // The run must be at least 2, or the unsigned subtraction wraps. The longer form costs the run
    // code, a second 14 and two codes for the byte.
    return CountFitsOneCode(run - CountBias) ? 2 : 4;
}

size_t RunLength(std::string_view text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && end - at < LongestRun && text[end] == text[at]) {
        ++end;
    }
    return end - at;
}

}  // namespace

bool UnpackStoredText(std::string_view stored, std::optional<CodeTable>& table, std::string& text) {
    // An empty stored text gets kind 0 and so passes as plain, empty text.
    const unsigned char kind = stored.empty() ? 0 : static_cast<unsigned char>(stored[0]);
    if (kind == OwnTableKind) {
        if (stored.size() < OwnTableHeaderSize) {
            return false;
        }
        CodeTable own;
        std::copy_n(stored.begin() + 3, CodeTableSize, own.begin());
        // Put in force before the codes are unpacked, for later paragraphs that bring no table.
        table = own;
        return UnpackCodes(stored.substr(OwnTableHeaderSize), own, platform::get16le(stored, 1),
                           text);
    }
    if (kind == PreviousTableKind) {
        if (stored.size() < PreviousTableHeaderSize || !table) {
            return false;
        }
        return UnpackCodes(stored.substr(PreviousTableHeaderSize), *table,
                           platform::get16le(stored, 1), text);
    }
    text.assign(stored);
    return true;
}

std::string PackCodes(std::string_view text, const CodeTable& table) {
    CodeWriter codes;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        const int tableCode = TableCode(table, c);
        const size_t characterCodes = tableCode >= 0 ? 1 : 3;
        const size_t run = RunLength(text, at);
        // A run is used only when it saves codes. Three equal table characters cost 3 codes either
        // way and stay single; four cost 3 instead of 4. Two equal escaped characters already cost
        // 5 instead of 6.
        if (run >= 2 && RunOverhead(run) + characterCodes < run * characterCodes) {
            const size_t storedCount = run - CountBias;
            codes.Put(RunCode);
            if (CountFitsOneCode(storedCount)) {
                codes.Put(static_cast<int>(storedCount));
            } else {
                codes.Put(RunCode);
                codes.PutByte(static_cast<int>(storedCount));
            }
            PutCharacter(codes, tableCode, c);
            at += run;
            continue;
        }
        PutCharacter(codes, tableCode, c);
        ++at;
    }
    return codes.Take();
}

CodeTable ChooseCodeTable(std::string_view text) {
    std::array<size_t, 256> counts{};
    for (char c : text) {
        ++counts[static_cast<unsigned char>(c)];
    }
    std::array<int, 256> bytes;
    std::iota(bytes.begin(), bytes.end(), 0);
    // The bytes start in ascending order and the sort is stable, which puts the lower byte first
    // among equal counts. For "banana" the table begins with a, n, b.
    std::stable_sort(bytes.begin(), bytes.end(), [&counts](int a, int b) {
        return counts[static_cast<size_t>(a)] > counts[static_cast<size_t>(b)];
    });
    CodeTable table{};
    for (size_t i = 0; i < CodeTableSize && counts[static_cast<size_t>(bytes[i])] > 0; ++i) {
        table[i] = static_cast<char>(bytes[i]);
    }
    return table;
}

bool StoreParagraphText(std::string_view text, std::optional<CodeTable>& table,
                        std::string& stored) {
    if (text.empty() || text.size() > MaxUnpackedLength) {
        return false;
    }
    std::string best;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    // A text that begins with byte 2 or 3 cannot be stored as it stands, since the reader would
    // take that byte for a packed kind.
    if (first != OwnTableKind && first != PreviousTableKind) {
        best.assign(text);
    }
    auto header = [&text](unsigned char kind) {
        std::string bytes(1, static_cast<char>(kind));
        platform::append16le(bytes, static_cast<uint16_t>(text.size()));
        return bytes;
    };
    auto better = [&best](const std::string& candidate) {
        // An empty `best` means that no form has been found yet; this works because the text
        // itself is not empty.
        return best.empty() || candidate.size() < best.size();
    };
    if (table) {
        std::string reusing = header(PreviousTableKind) + PackCodes(text, *table);
        if (better(reusing)) {
            best = std::move(reusing);
        }
    }
    const CodeTable own = ChooseCodeTable(text);
    std::string owning = header(OwnTableKind);
    owning.append(own.begin(), own.end());
    owning += PackCodes(text, own);
    // The own table makes the header 17 bytes instead of 3, so it wins over reuse only when its
    // codes are more than 14 bytes shorter.
    const bool ownChosen = better(owning);
    if (ownChosen) {
        best = std::move(owning);
    }
    if (best.size() > MaxStoredLength) {
        return false;
    }
    // The table changes only once the paragraph is sure to be stored, so it stays the one a reader
    // will have in force at the same point.
    if (ownChosen) {
        table = own;
    }
    stored = std::move(best);
    return true;
}
