// What the checkers ask of an open file beyond the C streams: whether it is
// a regular file and how big, positions past 2 GiB (a `long` has 32 bits on
// Windows, so std::ftell and std::fseek stop there), and whether what was
// written reached the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// The size of the regular file behind `file`; false for a pipe, a terminal,
// a device or anything else whose size says nothing.
bool regularFileSize(std::FILE* file, std::uint64_t& size);

// The stream's position, counting what it has buffered; -1 when it has none.
std::int64_t tellFile(std::FILE* file);

// Moves the stream to `offset` bytes from the start; false when it cannot.
bool seekFile(std::FILE* file, std::int64_t offset);

// Creates or truncates `path` for writing bytes. On failure errno says why
// in the same words everywhere: Windows says EACCES for a folder, which is
// EISDIR here as on the other systems.
std::FILE* openForWriting(const char* path);

// Flushes and closes a file written to; false when any of its bytes may be
// lost. Windows' C library does not report a failed flush from fclose.
bool closeWrittenFile(std::FILE* file);

// The words for an errno value, the same on every system for the errors
// files give (the C libraries' own differ: "Not enough space" on Windows).
std::string errorText(int error);

}  // namespace platform
