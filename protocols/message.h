// The texts the front-ends derive from a verdict, and their writing, checked
// to the last byte so that a full disk never swallows a verdict.
#pragma once

#include "verdict.h"

#include <cstddef>
#include <cstdio>
#include <string>

// Messages stay well under the 2,000 bytes that DOMjudge displays.
constexpr std::size_t maxMessageLength = 1000;

// What the jury reads, as sentences on one line: the reason, then the
// explanation; for a contestant who beat the jury, `outperformedNote`, which
// says what the protocol did with such an answer.
std::string juryMessage(const Verdict& verdict, const char* outperformedNote);

// `text` as one line of printable ASCII, at most maxMessageLength bytes:
// control and non-ASCII bytes become '?', a safety net behind the escaping
// of the contestant's bytes where messages are built.
std::string oneLine(const std::string& text);

// Writes `text` and flushes; false when any of it did not reach the stream.
bool writeAll(std::FILE* stream, const std::string& text);

// Creates or truncates `path` and writes `text` into it, closing it; false
// when any step failed.
bool writeFile(const std::string& path, const std::string& text);

// `path` in double quotes, for messages.
std::string quoted(const std::string& path);

// Why the jury's file `path` (its `role`: "the input file", "the answer file") could
// not be judged, for the jury's explanation: the path and the system's own
// reason, found by opening it again and reading a byte. For fault paths only.
std::string unreadableFile(const char* role, const char* path);

// After a failed write: the verdict on standard error, with what could not
// be written and why (`error`, the errno the failed call left).
void reportLostWrite(const char* program, const std::string& what, int error, const std::string& verdictText);
