// Writing a message body for the packet writer: plain text without its control bytes, or binary
// content uuencoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/buffered_file.h"

// Copies the bytes of `in` that a plain-text body keeps (CR, LF and everything from 20 hex up) to
// `out`, which has room for `size` bytes, and answers how many there were. It uses the widest
// vectors the processor has.
size_t copyKeptBytes(const char* in, size_t size, char* out);

// Every way of copyKeptBytes that this processor runs, the one it uses first; they differ only
// in speed.
using KeptBytesCopy = size_t (*)(const char* in, size_t size, char* out);
std::span<const KeptBytesCopy> keptBytesCopies();

// Copies `count` body bytes, dropping control bytes other than CR and LF.
void copyTextBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count);

// Uuencodes `count` body bytes in lines of 45 bytes, ending with a line holding only a blank.
void uuencodeBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count);

// Appends to `text` the bytes that copyTextBody would write of `count` body bytes, stopping at
// the end of the file.
void filterTextBody(platform::InputFile& input, uint32_t count, std::string& text);
