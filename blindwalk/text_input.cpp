#include "text_input.h"

#include "engine_settings.h"
#include "files.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t chunkSize = 1 << 16;
// Windows grow from a small first one (an answer is short, a maze's header
// tells little) to a cap that bounds the resident part of a huge file.
constexpr std::size_t firstWindow = 1 << 16;
constexpr std::size_t largestWindow = 1 << 22;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Windows mapped so far by this process, and how many may be (tests only).
std::size_t windowsMapped = 0;
std::size_t mappableWindows = ~std::size_t{0};

bool mapWindow(TextInput& input, std::size_t length, std::uint64_t offset) {
  if (windowsMapped >= mappableWindows) return false;
  ++windowsMapped;
  return platform::mapWindow(input.file, offset, length, input.window);
}

void unmapWindow(TextInput& input) { platform::unmap(input.window); }

// Maps the next window of the file; false at its end or when mapping fails
// (then the rest is read in chunks).
bool mapNextWindow(TextInput& input) {
  unmapWindow(input);
  if (input.nextOffset >= input.fileSize) return false;
  const std::uint64_t page = platform::pageSize();
  const std::uint64_t base = input.nextOffset / page * page;
  const std::uint64_t length = std::min<std::uint64_t>(input.windowSize, input.fileSize - base);
  if (!mapWindow(input, static_cast<std::size_t>(length), base)) {
    // Go on by reading, from where the mapping stopped.
    input.mapping = false;
    if (!platform::seekFile(input.file, static_cast<std::int64_t>(input.nextOffset))) input.fileSize = 0;
    return false;
  }
  input.data = input.window.data;
  input.pos = static_cast<std::size_t>(input.nextOffset - base);
  input.size = static_cast<std::size_t>(length);
  input.nextOffset = base + length;
  input.windowSize = std::min(input.windowSize * 4, largestWindow);
  return input.pos < input.size;
}

// A file that says how much is left gets a chunk big enough to see its end
// in one read (a byte more), from a page up to the usual size: a small file
// costs no growth of the heap.
bool readChunk(TextInput& input) {
  if (!input.chunk) {
    const std::uint64_t wanted = input.mostLeft != 0 ? std::max<std::uint64_t>(input.mostLeft + 1, 4096) : chunkSize;
    input.chunkCapacity = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, chunkSize));
    input.chunk.reset(new char[input.chunkCapacity]);
  }
  input.data = input.chunk.get();
  input.size = std::fread(input.chunk.get(), 1, input.chunkCapacity, input.file);
  input.pos = 0;
  return input.size > 0;
}

}  // namespace

TextInput::~TextInput() { unmapWindow(*this); }

void mapAtMostWindows(std::size_t count) {
  windowsMapped = 0;
  mappableWindows = count;
}

bool refillSlowly(TextInput& input) {
  if (input.pos < input.size) return true;
  if (input.mapping) {
    if (mapNextWindow(input)) return true;
    if (input.mapping || input.fileSize == 0) return false;  // the end, or nowhere to read on from
  }
  if (input.file == nullptr) return false;
  return readChunk(input);
}

bool skipSpaceSlowly(TextInput& input) {
  while (refill(input)) {
    while (input.pos < input.size) {
      if (!isSpace(input.data[input.pos])) return true;
      ++input.pos;
    }
  }
  return false;
}

void startInput(TextInput& input, std::FILE* file) {
  unmapWindow(input);
  input.file = file;
  input.data = nullptr;
  input.size = 0;
  input.pos = 0;
  input.failed = false;
  input.mapping = false;
  input.mostLeft = 0;
  input.chunk.reset();
  input.chunkCapacity = 0;
  // A regular file is mapped from the stream's position, which counts what
  // the stream has buffered already.
  std::uint64_t size = 0;
  if (!platform::regularFileSize(file, size)) return;
  // A size of 0 says nothing for files made up when read (as in /proc):
  // those are read in chunks to their end.
  if (size == 0) return;
  input.mostLeft = size;
  if (!platform::mappingAvailable() || !platform::worthMapping(size)) return;
  const std::int64_t at = platform::tellFile(file);
  if (at < 0) return;
  input.mapping = true;
  input.nextOffset = static_cast<std::uint64_t>(at);
  input.fileSize = size;
  input.windowSize = firstWindow;
}

bool readInt(TextInput& input, std::int32_t& value) {
  value = 0;
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  bool negative = false;
  char first = input.data[input.pos];
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++input.pos;
  }
  // Magnitude limit: 2147483648 for a negative number, 2147483647 otherwise.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  while (refill(input) && isDigit(input.data[input.pos])) {
    anyDigit = true;
    if (!tooLarge) {
      magnitude = magnitude * 10 + (input.data[input.pos] - '0');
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
    const std::size_t stop = begin + std::min(input.size - begin, limit - token.size());
    while (end < stop && !isSpace(input.data[end])) ++end;
    token.append(input.data + begin, end - begin);
    input.pos = end;
    if (end < stop) break;  // the token ended on white space
  }
  return true;
}

std::size_t skipRestOfToken(TextInput& input, char wanted) {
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
