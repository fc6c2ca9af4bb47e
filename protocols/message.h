// The texts the front-ends derive from a verdict, and their writing, checked
// to the last byte so that a full disk never swallows a verdict.
#pragma once

#include "verdict.h"

#include <cstdio>
#include <string>

// Messages stay well under the 2,000 bytes that DOMjudge displays.
inline constexpr std::size_t maxMessageLength = 1000;

// The native line's reason: the text after its first " - ".
std::string reasonOf(const Verdict& verdict);

// What the jury reads: the reason, then the explanation; for a contestant
// who beat the jury, that the jury's answer is not optimal. One line.
std::string juryMessage(const Verdict& verdict);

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

// After a failed write: the verdict on standard error, with what could not
// be written and why (errno as the failed call left it).
void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText);
