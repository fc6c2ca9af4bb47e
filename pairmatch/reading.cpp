// The product's reading: the checkers' reader, mapped or in chunks, and its
// number rule, with long runs of numbers scanned 64 bytes at a time.

#include "reading.h"

namespace {

[[gnu::cold]] bool failed(Reader& in) {
  in.failed = true;
  return false;
}

}  // namespace

bool startReader(Reader& in, std::FILE* file) {
  if (file == nullptr) return false;
  reading::startSource(in, file, reading::Framing::zeroBytes);
  // A read error shows at the first read.
  if (!in.mapping) reading::refill(in);
  return !std::ferror(file);
}

void startTextReader(Reader& in, const char* text) { reading::startText(in, text); }

// Through the run scanner where it can go, which skips long runs of blanks
// a block at a time.
bool readInt(Reader& in, int& value) {
  if (in.failed) return false;
  if (in.framed) return readInts(in, &value, 1) == 1;
  return reading::scanNumber(in, value, in.fault) || failed(in);
}

int readInts(Reader& in, int* out, int count) {
  if (in.failed) return 0;
  const int done = reading::scanNumbers(in, out, count, in.fault);
  if (done < count) in.failed = true;
  return done;
}

std::size_t bytesLeft(const Reader& in) { return reading::bytesLeft(in); }
