// Reading the numbers of pairmatch's files by the "%d" rules: white space
// (blank, tab, line end, vertical tab, form feed, carriage return) skipped,
// an optional sign, then greedy digits; a value outside the signed 32-bit
// range is no number. The first read that fails ends the file for good.
//
// Two implementations behind this header: reading.cpp, the product's, and
// reading_scanf.cpp, one fscanf per number, the yardstick of the benchmarks.
#pragma once

#include "mapping.h"

#include <cstddef>
#include <cstdio>
#include <string>

// What the read that failed found, for the explanation; filled on the
// failure path only.
struct ReadFault {
  enum class Kind {
    none,
    ended,       // only white space was left
    notANumber,  // `token` holds the bytes where a number should start
    outOfRange,  // `token` holds the sign and digits of the number
  };
  Kind kind = Kind::none;
  std::string token;  // at most `tokenLimit` bytes
  static constexpr std::size_t tokenLimit = 40;
};

// One file being read. Not copyable: it may own a mapping of the file.
struct Reader {
  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader();

  const char* pos = nullptr;  // the next unread byte
  const char* end = nullptr;  // one past the bytes at hand
  std::FILE* file = nullptr;  // read from in chunks, when not mapped; null once it is done with
  platform::Mapping mapping;  // the whole file, mapped, when it could be
  bool padded = false;        // zero bytes frame the bytes at hand (not so for a text)
  bool failed = false;        // sticky: once a read fails, every later read fails
  ReadFault fault;            // why it failed
};

// Starts reading `file` from where it stands; false when the stream is null
// or gives a read error at once (a folder opened as a file, say).
bool startReader(Reader& in, std::FILE* file);

// Starts reading a NUL-terminated text (it must outlive the reader).
void startTextReader(Reader& in, const char* text);

bool readInt(Reader& in, int& value);

// Reads up to `count` numbers into `out`; returns how many it read (fewer
// only when a read failed).
int readInts(Reader& in, int* out, int count);

// A bound on the bytes left to read: what is at hand and, for a file that
// can tell its size, the rest of it. For sizing arrays ahead.
std::size_t bytesLeft(const Reader& in);
