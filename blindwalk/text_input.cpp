/*
 * Reads numbers and tokens one after another from a buffered source that startInput must set up
 * first. The failed flag, once set, makes readInt and readToken give up before touching the input.
 */
#include "text_input.h"

#include "numbers.h"

#include <algorithm>

void startInput(TextInput& input, std::FILE* file) {
  reading::startSource(input, file, reading::Framing::none);
  input.failed = false;
}

bool readInt(TextInput& input, std::int32_t& value) {
  value = 0;
  reading::ReadFault fault;
  int read = 0;
  if (input.failed || !reading::scanNumber(input, read, fault)) {
    input.failed = true;
    return false;
  }
  value = read;
  return true;
}

bool readToken(TextInput& input, std::string& token, std::size_t limit) {
  token.clear();
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  // The limit is tested before refill, so a full token asks for no more input; its remainder stays
  // for skipRestOfToken.
  while (token.size() < limit && refill(input)) {
    const std::size_t begin = input.pos;
    std::size_t end = begin;
    // With limit 5, 3 characters held and 10 at hand, the scan stops after 2.
    const std::size_t stop = begin + std::min(input.size - begin, limit - token.size());
    while (end < stop && !isSpace(input.data[end])) ++end;
    token.append(input.data + begin, end - begin);
    input.pos = end;
    if (end < stop) break;  // the token ended on white space
  }
  return true;
}

std::size_t skipRestOfToken(TextInput& input, char wanted) {
  // Counted from the current position across refills, not from the token's start.
  std::size_t offset = 0;
  std::size_t found = std::string::npos;
  while (refill(input)) {
    while (input.pos < input.size) {
      const char c = input.data[input.pos];
      if (isSpace(c)) return found;
      if (c == wanted && found == std::string::npos) found = offset;
      ++offset;
      ++input.pos;
    }
  }
  return found;
}
