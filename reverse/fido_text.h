// The parts of a Fido message text: the AREA line, the kludge lines, the visible body and the
// echomail trailer (tear line, origin line, SEEN-BY lines); and finding a kludge by keyword.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

// One line of the text without its line end; `ended` tells whether a line end followed it.
struct TextLine {
    std::string_view text;
    bool ended = false;
    bool hasDroppedBytes = false;  // a byte below 20 hex but tab stands in the line
    uint32_t bodyOffset = 0;       // where the line begins in FidoText::plainBody
};

// The kludges that the conversion reads, by their keyword; Other for every other kludge.
enum class KludgeKind : uint8_t {
    Other,
    Intl,
    Fmpt,
    Topt,
    Msgid,
    Reply,
    Pid,
    Path,
    Via,
    Tzutc,
    TzutcInfo,
    Chrs,
    Charset,
    Codepage,
    Origid,
    Flags,
};
constexpr size_t KludgeKindCount = static_cast<size_t>(KludgeKind::Flags) + 1;

// What splitFidoText finds. The views point into the text it was given, which must outlive them.
struct FidoText {
    bool isEchomail = false;
    std::string areaTag;                    // upper case; empty for netmail
    std::vector<std::string_view> kludges;  // without the 01 byte and the line end
    std::vector<KludgeKind> kludgeKinds;    // of each kludge, as classifyKludges found them
    // Per kind the place of its first kludge in `kludges`, counted from 1; 0 when none is.
    std::array<uint32_t, KludgeKindCount> firstOfKind{};
    std::vector<TextLine> lines;  // every line that is neither AREA line nor kludge
    size_t bodyFirst = 0;         // the body is lines[bodyFirst, bodyEnd)
    size_t bodyEnd = 0;
    bool dropLastLineEnd = false;  // the last body line's end separates body and trailer
    bool hasOrigin = false;
    std::string_view originText;
    std::string_view originAddress;  // empty when the origin line names none
    bool hasTear = false;
    std::string_view tearText;
    // Every line of `lines` as a ZConnect body holds it when the text is code page 437 already:
    // without control bytes but tab, each line end as CR LF. Its storage only grows.
    std::string plainBody;
    size_t plainBodySize = 0;
};

// Splits a message text; a line ends at CR (with a LF behind it) or at a lone LF. The record's
// lists keep their storage from call to call.
void splitFidoText(std::string_view text, FidoText& out);
// The same without the processor's wider vector ways, which splitFidoText takes where it has
// them; for the tests that hold every way to the same result.
void splitFidoTextPortable(std::string_view text, FidoText& out);

// Finds the kind of every kludge anew, after the kludges were changed (converted).
void classifyKludges(FidoText& text);

// The kind of a kludge text: the keyword in front of its first colon or blank, in either case.
KludgeKind kludgeKind(std::string_view kludge);

// The value of a kludge text when it has the keyword (letters a to z in either case, then a
// colon or a blank): the rest behind the colon or blank, leading blanks removed.
inline std::optional<std::string_view> kludgeValue(std::string_view kludge,
                                                   std::string_view keyword) {
    // Most kludges differ from the keyword in their first letter.
    if (kludge.size() <= keyword.size() ||
        platform::asciiUpper(kludge[0]) != platform::asciiUpper(keyword[0]) ||
        !platform::startsWithIgnoringCase(kludge, keyword) ||
        (kludge[keyword.size()] != ':' && kludge[keyword.size()] != ' ')) {
        return std::nullopt;
    }
    std::string_view value = kludge.substr(keyword.size() + 1);
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    return value;
}

// The value of the first kludge with the keyword, or none.
std::optional<std::string_view> findKludge(const FidoText& text, std::string_view keyword);
// The same for a kind that is not Other, as the split found it.
std::optional<std::string_view> findKludge(const FidoText& text, KludgeKind kind);
