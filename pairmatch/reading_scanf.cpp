// The benchmarks' yardstick: one fscanf per number, straight from the
// stream. It gives the product's verdicts on every well-formed file; on
// malformed ones the failures it records are coarser.

#include "reading.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

[[gnu::cold]] bool fail(Reader& in) {
  in.failed = true;
  in.fault.kind = ReadFault::Kind::notANumber;
  if (in.file == nullptr) {
    in.fault.token.assign(in.data + in.pos, std::min<std::size_t>(in.size - in.pos, ReadFault::tokenLimit));
    return false;
  }
  // fscanf leaves the character it could not match in the stream, so the token is collected from
  // there; if only blanks remain, the fault becomes ended.
  int c = std::getc(in.file);
  while (c != EOF && std::isspace(c)) c = std::getc(in.file);
  if (c == EOF) in.fault.kind = ReadFault::Kind::ended;
  while (c != EOF && !std::isspace(c) && in.fault.token.size() < ReadFault::tokenLimit) {
    in.fault.token += static_cast<char>(c);
    c = std::getc(in.file);
  }
  return false;
}

[[gnu::cold]] bool failOutOfRange(Reader& in, long long wide) {
  in.failed = true;
  in.fault.kind = ReadFault::Kind::outOfRange;
  // The digits are already consumed, so the token is rebuilt from the value: "+03000000000" is
  // recorded as 3000000000.
  in.fault.token = std::to_string(wide);
  return false;
}

}  // namespace

bool startReader(Reader& in, std::FILE* file) {
  if (file == nullptr) return false;
  in.file = file;
  // On an empty file ungetc(EOF) does nothing, so the start still succeeds and the first readInt
  // fails.
  std::ungetc(std::getc(file), file);  // a read error shows at once
  return !std::ferror(file);
}

void startTextReader(Reader& in, const char* text) { reading::startText(in, text); }

bool readInt(Reader& in, int& value) {
  if (in.failed) return false;
  long long wide = 0;
  if (in.file == nullptr) {
    int used = 0;
    // %n counts leading blanks but not towards the result: on " 42 7" used is 3, and the next read
    // starts at " 7".
    if (std::sscanf(in.data + in.pos, "%lld%n", &wide, &used) != 1) return fail(in);
    in.pos += static_cast<std::size_t>(used);
  } else if (std::fscanf(in.file, "%lld", &wide) != 1) {
    return fail(in);
  }
  // Read as long long, 2147483648 arrives whole and is refused here, leaving value unchanged.
  if (wide < INT32_MIN || wide > INT32_MAX) return failOutOfRange(in, wide);
  value = static_cast<int>(wide);
  return true;
}

int readInts(Reader& in, int* out, int count) {
  int i = 0;
  while (i < count && readInt(in, out[i])) ++i;
  return i;
}

std::size_t bytesLeft(const Reader& in) {
  if (in.file == nullptr) return in.size - in.pos;
  const long here = std::ftell(in.file);
  // A stream that cannot tell or seek, such as a pipe, gives 0.
  if (here < 0 || std::fseek(in.file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(in.file);
  // Reading must resume where it stood.
  std::fseek(in.file, here, SEEK_SET);
  return size > here ? static_cast<std::size_t>(size - here) : 0;
}
