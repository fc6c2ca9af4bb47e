// The bytes of one open file, for both checkers' readers: a regular file big
// enough to be worth it is mapped where the system maps files (no copy);
// anything else, such as a pipe, a stream over memory or a small file, and
// every file where nothing is mapped, is read in chunks into the reader's own
// buffer.
//
// A reader whose scanners look past the bytes at hand asks for them framed
// by zero bytes, which are neither blank, sign nor digit: a scanning loop
// stops on them and only then asks whether the data has ended. Its file is
// then read in chunks, each framed: measured on Linux with pairmatch's files
// of 2 to 10 MB, whole runs took 2-6% less time than with the file mapped
// whole between zero pages (8-9% less than with its pages read in at once),
// and no more than a chunk is resident. Unframed, a file is mapped a window
// at a time, never more than one window resident.
#pragma once

#include "mapping.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace reading {

// Readable zero bytes before and after framed bytes at hand: scanners load
// whole 64-byte blocks and words past the end, and look at the byte before a
// number.
constexpr std::size_t padding = 128;  // at least 64 + 16

enum class Framing { none, zeroBytes };

// A file being read, one window or chunk at a time. Not copyable: it may own
// a mapping and owns its chunk.
struct Source {
  const char* data = nullptr;  // the bytes at hand: a mapped window, the chunk or a text
  std::size_t size = 0;        // of `data`
  std::size_t pos = 0;         // the next unread byte of `data`
  std::FILE* file = nullptr;   // read from in chunks; null once nothing more can be read
  // `padding` zero bytes on both sides of the bytes at hand, as asked for.
  bool framed = false;
  // Mapping: whether the file is read so, the file offset of the next window,
  // the file's size, the next window's length.
  bool mapping = false;
  std::uint64_t nextOffset = 0;
  std::uint64_t fileSize = 0;
  std::size_t windowSize = 0;
  platform::Mapping window;  // the window mapped now
  // The most bytes left to read from the start, mapped or not, where the
  // file says (a regular file); 0 where nothing is known.
  std::uint64_t mostLeft = 0;
  // The chunk with its padding, when the file is not mapped: allocated at the
  // first read and sized by what the file says it holds, so that a small file
  // touches no more memory than it fills.
  std::unique_ptr<char[]> chunkArea;
  std::size_t chunkCapacity = 0;

  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source();
};

// Starts reading `file` from its current position. A null file reads as empty.
void startSource(Source& in, std::FILE* file, Framing framing);

// Starts reading a NUL-terminated text (it must outlive the source); unframed.
void startText(Source& in, const char* text);

// Makes sure at least one unread byte is at hand; false at the end of the data.
// A read error counts as the end: the file is judged as far as it can be read.
bool refillSlowly(Source& in);
inline bool refill(Source& in) { return in.pos < in.size || refillSlowly(in); }

// The blanks of stream extraction and of "%d": space, tab, line end,
// vertical tab, form feed, carriage return.
inline bool isSpace(char c) {
  constexpr std::uint64_t spaces = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') | (1ull << '\f') |
                                   (1ull << '\r');
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((spaces >> byte) & 1);
}

// Skips white space; false when nothing else is left.
bool skipSpaceSlowly(Source& in);
inline bool skipSpace(Source& in) {
  while (in.pos < in.size && isSpace(in.data[in.pos])) ++in.pos;
  return in.pos < in.size || skipSpaceSlowly(in);
}

// A bound on the bytes left to read: what is at hand and, for a file that
// can tell its size, the rest of it. For sizing arrays ahead.
std::size_t bytesLeft(const Source& in);

}  // namespace reading
