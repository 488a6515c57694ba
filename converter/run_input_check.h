// Whether a file handed to Orlivan can be a ZConnect buffer at all. The spool holds both
// directions' files, so a Fido packet, a text or an archive must be refused before anything is
// created for it: read as a buffer, the lines of a packet's message texts would become headers.
#pragma once

#include <string_view>

// How many bytes of the file's start the check looks at.
inline constexpr size_t BufferCheckBytes = 1024;

// False when `firstBytes` (the start of the file, at most BufferCheckBytes of it) is plainly no
// ZConnect buffer: it begins like a Fido packet, or its first line is no header line (a name of
// letters, digits, '-' and '_', a ':' and a value, no NUL byte; carriage returns do not count).
// An empty file passes: it is an empty buffer.
bool mayBeZcBuffer(std::string_view firstBytes);
