// Reading of the maze checker's two files by the rules of stream extraction,
// but with the gaps of the standard library closed: a number outside the
// signed 32-bit range is a failed read, a failed read fails every later item,
// and no read ever takes more memory than its limit.
//
// A regular file big enough to be worth it is mapped a window at a time (no
// copy, and never more than one window resident) where the system maps
// files; anything else, such as a pipe, a stream over memory or a small
// file, and every file where nothing is mapped, is read in chunks into one
// reused buffer.
#pragma once

#include "mapping.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// A text being read from an open file, one window or chunk at a time.
struct TextInput {
  std::FILE* file = nullptr;
  const char* data = nullptr;  // the bytes at hand: a mapped window or `buffer`
  std::size_t size = 0;        // of `data`
  std::size_t pos = 0;         // next unread byte of `data`
  bool failed = false;         // an item could not be read: every later one fails too
  // Mapping: whether the file is read so, the file offset of the next window, the file's size.
  bool mapping = false;
  std::uint64_t nextOffset = 0;
  std::uint64_t fileSize = 0;
  std::size_t windowSize = 0;
  platform::Mapping window;  // the window mapped now
  // The most bytes left to read, mapped or not, where the file says (a
  // regular file); 0 where nothing is known.
  std::uint64_t mostLeft = 0;
  // The chunk, when the file is not mapped: left uninitialised, so that a
  // small file touches no more memory than it fills.
  std::unique_ptr<char[]> chunk;
  std::size_t chunkCapacity = 0;

  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();
};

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

// For readers that scan the bytes themselves (the maze rows).
inline bool isSpace(char c) {
  constexpr std::uint64_t spaces = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') | (1ull << '\f') |
                                   (1ull << '\r');
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((spaces >> byte) & 1);
}
// Makes sure at least one unread byte is at hand; false at the end of the data.
// A read error counts as the end: the file is judged as far as it can be read.
bool refillSlowly(TextInput& input);
inline bool refill(TextInput& input) { return input.pos < input.size || refillSlowly(input); }
// Skips white space; false when nothing else is left.
bool skipSpaceSlowly(TextInput& input);
inline bool skipSpace(TextInput& input) {
  while (input.pos < input.size && isSpace(input.data[input.pos])) ++input.pos;
  return input.pos < input.size || skipSpaceSlowly(input);
}
