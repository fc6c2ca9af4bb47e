// The number rule a byte at a time, across windows and chunks. A token that
// fails is kept up to its limit however the file is read, so that a message
// shows the same bytes whether a chunk edge cuts it or not.

#include "numbers.h"

#include <cstdint>
#include <utility>

namespace reading {

namespace {

// Moves on once the bytes at hand are all read; false at the end of the data,
// where the bytes at hand are none.
inline bool nextBytes(Source& in) {
  in.pos = in.size;
  return refillSlowly(in);
}

inline const char* here(const Source& in) { return in.data + in.pos; }
inline const char* atEnd(const Source& in) { return in.data + in.size; }

[[gnu::cold]] bool failEnded(ReadFault& fault) {
  fault.kind = ReadFault::Kind::ended;
  return false;
}

// `carried` holds the token's bytes from before a chunk edge; the rest are
// taken from `from` on, while `keep` holds, across chunk edges too. The
// reading is over, so the bytes taken here are never wanted again.
template <typename Keep>
[[gnu::cold]] bool failWith(Source& in, ReadFault& fault, ReadFault::Kind kind, std::string carried, const char* from,
                            Keep keep) {
  fault.kind = kind;
  const char* p = from;
  while (carried.size() < ReadFault::tokenLimit) {
    if (p == atEnd(in)) {
      if (!nextBytes(in)) break;
      p = here(in);
    }
    if (!keep(*p)) break;
    carried += *p++;
  }
  fault.token = std::move(carried);
  return false;
}

[[gnu::cold]] bool failNotANumber(Source& in, ReadFault& fault, std::string carried, const char* from) {
  return failWith(in, fault, ReadFault::Kind::notANumber, std::move(carried), from, [](char c) { return !isSpace(c); });
}

// `from` is the number's sign or first digit.
[[gnu::cold]] bool failOutOfRange(Source& in, ReadFault& fault, std::string carried, const char* from) {
  if (carried.empty() && (*from == '-' || *from == '+')) carried += *from++;
  return failWith(in, fault, ReadFault::Kind::outOfRange, std::move(carried), from, isDigit);
}

// Keeps the bytes of a token that a chunk edge cuts, for a failure message.
[[gnu::cold]] void carry(std::string& carried, const char* from, const char* to) {
  for (const char* p = from; p < to && carried.size() < ReadFault::tokenLimit; ++p) carried += *p;
}

}  // namespace

// Framed or not, the bytes at hand end where they end: nothing after them is
// looked at.
bool scanNumber(Source& in, int& value, ReadFault& fault) {
  const char* p = here(in);
  const char* end = atEnd(in);
  for (;;) {
    while (p != end && isSpace(*p)) ++p;
    if (p != end) break;
    if (!nextBytes(in)) return failEnded(fault);
    p = here(in);
    end = atEnd(in);
  }
  std::string carried;  // only filled when a chunk edge cuts a token that then fails
  const char* token = p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    if (++p == end) {
      carry(carried, token, p);
      if (!nextBytes(in)) return failNotANumber(in, fault, std::move(carried), atEnd(in));
      p = token = here(in);
      end = atEnd(in);
    }
  }
  if (!isDigit(*p)) return failNotANumber(in, fault, std::move(carried), token);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (;;) {
    while (p != end && isDigit(*p)) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
      if (magnitude > limit) return failOutOfRange(in, fault, std::move(carried), token);
      ++p;
    }
    if (p != end) break;
    carry(carried, token, p);
    if (!nextBytes(in)) {
      p = atEnd(in);  // the number ends with the data, and nothing is left after it
      break;
    }
    p = token = here(in);
    end = atEnd(in);
  }
  in.pos = static_cast<std::size_t>(p - in.data);
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  return true;
}

}  // namespace reading
