// The reading rules of reading.h written the plain way, over a whole text at
// once: the reference the tests and the fuzz targets check the product's
// reader against.
#pragma once

#include "reading.h"

#include <string>
#include <vector>

struct PlainRead {
  std::vector<int> values;  // every number, up to the first read that fails
  ReadFault::Kind fault = ReadFault::Kind::none;
  std::string token;        // the whole token where that read failed
};

inline PlainRead plainRead(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  PlainRead read;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && blank(text[i])) ++i;
    if (i == text.size()) {
      read.fault = ReadFault::Kind::ended;
      return read;
    }
    const std::size_t token = i;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i == text.size() || !digit(text[i])) {
      std::size_t stop = token;
      while (stop < text.size() && !blank(text[stop])) ++stop;
      read.fault = ReadFault::Kind::notANumber;
      read.token = text.substr(token, stop - token);
      return read;
    }
    long long magnitude = 0;
    bool over = false;
    for (; i < text.size() && digit(text[i]); ++i) {
      if (!over) magnitude = magnitude * 10 + (text[i] - '0');
      over = over || magnitude > (negative ? 2147483648LL : 2147483647LL);
    }
    if (over) {
      read.fault = ReadFault::Kind::outOfRange;
      read.token = text.substr(token, i - token);
      return read;
    }
    read.values.push_back(static_cast<int>(negative ? -magnitude : magnitude));
  }
}

// Whether a reader's failure agrees with the plain one: the same kind, and
// the plain token's first bytes up to the limit, wherever chunk edges fall.
inline bool sameFault(const ReadFault& fault, const PlainRead& plain) {
  return fault.kind == plain.fault && fault.token == plain.token.substr(0, ReadFault::tokenLimit);
}
