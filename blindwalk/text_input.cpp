#include "text_input.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t chunkSize = 1 << 16;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Makes sure at least one unread byte is buffered; false at the end of the data.
// A read error counts as the end: the file is judged as far as it can be read.
bool refill(TextInput& input) {
  if (input.pos < input.buffer.size()) return true;
  input.buffer.resize(chunkSize);
  input.buffer.resize(std::fread(input.buffer.data(), 1, chunkSize, input.file));
  input.pos = 0;
  return !input.buffer.empty();
}

bool skipSpace(TextInput& input) {
  while (refill(input)) {
    while (input.pos < input.buffer.size()) {
      if (!isSpace(input.buffer[input.pos])) return true;
      ++input.pos;
    }
  }
  return false;
}

}  // namespace

void startInput(TextInput& input, std::FILE* file) {
  input.file = file;
  input.buffer.clear();
  input.pos = 0;
  input.failed = false;
}

bool readInt(TextInput& input, std::int32_t& value) {
  value = 0;
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  bool negative = false;
  char first = input.buffer[input.pos];
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++input.pos;
  }
  // Magnitude limit: 2147483648 for a negative number, 2147483647 otherwise.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  while (refill(input) && isDigit(input.buffer[input.pos])) {
    anyDigit = true;
    if (!tooLarge) {
      magnitude = magnitude * 10 + (input.buffer[input.pos] - '0');
      tooLarge = magnitude > limit;
    }
    ++input.pos;
  }
  if (!anyDigit || tooLarge) {
    input.failed = true;
    return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool readToken(TextInput& input, std::string& token, std::size_t limit) {
  token.clear();
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  while (token.size() < limit && refill(input)) {
    const std::size_t begin = input.pos;
    std::size_t end = begin;
    const std::size_t stop = begin + std::min(input.buffer.size() - begin, limit - token.size());
    while (end < stop && !isSpace(input.buffer[end])) ++end;
    token.append(input.buffer, begin, end - begin);
    input.pos = end;
    if (end < stop) break;  // the token ended on white space
  }
  return true;
}

std::size_t skipRestOfToken(TextInput& input, char wanted) {
  std::size_t offset = 0;
  std::size_t found = std::string::npos;
  while (refill(input)) {
    while (input.pos < input.buffer.size()) {
      const char c = input.buffer[input.pos];
      if (isSpace(c)) return found;
      if (c == wanted && found == std::string::npos) found = offset;
      ++offset;
      ++input.pos;
    }
  }
  return found;
}
