// Reading the numbers of pairmatch's files by the "%d" rules (numbers.h):
// the first read that fails ends the file for good.
//
// Two implementations behind this header: reading.cpp, the product's, over
// the checkers' reader (reading/), and reading_scanf.cpp, one fscanf per
// number, the yardstick of the benchmarks.
#pragma once

#include "numbers.h"
#include "source.h"

#include <cstddef>
#include <cstdio>

using ReadFault = reading::ReadFault;

// One file being read.
struct Reader : reading::Source {
  bool failed = false;  // sticky: once a read fails, every later read fails
  ReadFault fault;      // why it failed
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
