// The ZConnect messages that Brisolt writes: the record of one message, how it is filled from a
// Fido message (subject, organisation, mailer, receipts, carried kludges, body) and the writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/buffered_file.h"
#include "reverse/charset.h"
#include "reverse/fido_text.h"
#include "reverse/packet_reader.h"

// One outgoing ZConnect message; reset() gives every message the defaults.
struct ZcMessage {
    std::string abs;
    std::string bet;
    std::string bez;
    bool eb = false;
    std::string eda;
    std::string emp;
    std::string fTo;
    std::string gate;
    std::string mailer;
    std::string mid;
    std::string org;
    std::string rot;
    bool statEb = false;
    std::vector<std::string> carried;  // X-FTN-KLUDGE texts, in text order
    // The body bytes: a view into the plain copy of the FidoText it was made of.
    std::string_view body;

    // The defaults: empty texts and flags, except `gate` (the gate header text) and `rot` (the
    // gateway's ZConnect name). The texts keep their storage; `carried` is left for
    // fillZcMessage, which sets it whole and reuses its texts.
    void reset();
};

// The body: the body lines in code page 437 without the control bytes 00 to 08, 0B, 0C and 0E
// to 1F hex, each line end written as CR LF (none behind a last line without one, or when the
// trailer's line end is dropped).
void convertFidoBody(const FidoText& text, Charset charset, std::string& body);

// The same as a view: into the text's plainBody when the set is code page 437 or kept, into
// `storage` when it is converted.
std::string_view fidoBodyBytes(const FidoText& text, Charset charset, CharsetConverter& converter,
                               std::string& storage);

// Fills bet, org, mailer, eb, statEb, carried and body of `message` from a Fido message. A body
// converted from another set takes the place of the text's plain copy, which it does not need,
// so that a long message is not held twice.
void fillZcMessage(ZcMessage& message, const PackedFidoMessage& packed, FidoText& text,
                   const CharsetChoice& charset, CharsetConverter& converter);

// Collects ZConnect messages in memory, for a batch converted away from the buffer's thread.
// With `refersToLongPieces`, a long piece (a long message's body) is not copied but referred to,
// and must stay where it is until the output is written.
struct MemoryOutput {
    static constexpr size_t LongPiece = 64 * 1024;
    struct Reference {
        size_t at;  // where in `bytes` the piece stands
        std::string_view piece;
    };
    std::string bytes;
    bool refersToLongPieces = false;
    std::vector<Reference> references;

    void write(std::string_view text) {
        if (refersToLongPieces && text.size() >= LongPiece) {
            references.push_back(Reference{bytes.size(), text});
        } else {
            bytes.append(text);
        }
    }
    bool failed() const { return false; }
    void clear() {
        bytes.clear();
        references.clear();
    }
    // Writes everything collected to the buffer, in its order.
    void writeTo(platform::OutputFile& buffer) const;
};

// Writes the header lines in their order, the empty line and the body; false when the output
// has failed. For platform::OutputFile and MemoryOutput.
template <typename Output>
bool writeZcMessage(Output& output, const ZcMessage& message);
