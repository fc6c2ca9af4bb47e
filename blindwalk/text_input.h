// Reading of the maze checker's two files by the rules of stream extraction,
// over the checkers' reader (reading/source.h: mapped a window at a time, or
// read in chunks), but with the gaps of the standard library closed: a
// number outside the signed 32-bit range is a failed read, a failed read
// fails every later item, and no read ever takes more memory than its limit.
#pragma once

#include "source.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A text being read from an open file; the maze rows are scanned straight
// from its bytes at hand (`data`, `pos`, `size`), with reading::refill and
// reading::skipSpace.
struct TextInput : reading::Source {
  bool failed = false;  // an item could not be read: every later one fails too
};

using reading::isSpace;
using reading::refill;
using reading::skipSpace;

// Starts reading `file` from its current position.
void startInput(TextInput& input, std::FILE* file);

// Skips white space, then reads an optionally signed decimal integer.
// On failure `value` is 0 and the input stays failed.
bool readInt(TextInput& input, std::int32_t& value);

// Skips white space, then reads the following run of non-white-space
// characters into `token`, but stops once it holds `limit` characters.
// On failure (nothing but white space left) `token` is empty and the input stays failed.
bool readToken(TextInput& input, std::string& token, std::size_t limit);

// Consumes what is left of the current token without storing it; returns
// the offset of the first `wanted` character in it, or std::string::npos.
std::size_t skipRestOfToken(TextInput& input, char wanted);
