#include "source.h"

#include "files.h"

#include <algorithm>
#include <cstring>

namespace reading {

namespace {

// The usual chunk; a file that says it is smaller gets a chunk of its size
// and a byte more (so that one read sees its end), but never below a page.
constexpr std::size_t chunkSize = std::size_t{1} << 16;
constexpr std::size_t smallestChunk = 4096;

// Windows grow from a small first one (an answer is short, a maze's header
// tells little) to a cap that bounds the resident part of a huge file.
constexpr std::size_t firstWindow = std::size_t{1} << 16;
constexpr std::size_t largestWindow = std::size_t{1} << 22;

// The bytes at hand before the first read and after a failed mapping: none,
// framed by zero bytes.
alignas(64) const char nothingFramed[2 * padding] = {};

void atNothing(Source& in) {
  in.data = nothingFramed + padding;
  in.size = 0;
  in.pos = 0;
}

// Maps the next window of the file; false at its end, where the last window
// stays, or when mapping fails (then the rest is read in chunks).
bool mapNextWindow(Source& in) {
  if (in.nextOffset >= in.fileSize) return false;
  platform::unmap(in.window);
  atNothing(in);
  // A window starts at the page the data starts in.
  const std::uint64_t page = platform::pageSize();
  const std::uint64_t base = in.nextOffset / page * page;
  const std::uint64_t length = std::min<std::uint64_t>(in.windowSize, in.fileSize - base);
  if (!platform::mapWindow(in.file, base, static_cast<std::size_t>(length), in.window)) {
    // Go on by reading, from where the mapping stopped.
    in.mapping = false;
    if (!platform::seekFile(in.file, static_cast<std::int64_t>(in.nextOffset))) in.file = nullptr;
    return false;
  }
  in.data = in.window.data;
  in.pos = static_cast<std::size_t>(in.nextOffset - base);
  in.size = static_cast<std::size_t>(length);
  in.nextOffset = base + length;
  in.windowSize = std::min(in.windowSize * 4, largestWindow);
  return in.pos < in.size;
}

bool readChunk(Source& in) {
  if (!in.chunkArea) {
    const std::uint64_t wanted =
        in.mostLeft != 0 ? std::max<std::uint64_t>(in.mostLeft + 1, smallestChunk) : chunkSize;
    in.chunkCapacity = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, chunkSize));
    in.chunkArea.reset(new char[padding + in.chunkCapacity + padding]);
    std::memset(in.chunkArea.get(), 0, padding);
  }
  char* const chunk = in.chunkArea.get() + padding;
  const std::size_t length = std::fread(chunk, 1, in.chunkCapacity, in.file);
  std::memset(chunk + length, 0, padding);
  in.data = chunk;
  in.pos = 0;
  in.size = length;
  if (length < in.chunkCapacity) in.file = nullptr;  // the end, or an error: nothing more to read
  return length > 0;
}

}  // namespace

Source::~Source() { platform::unmap(window); }

void startSource(Source& in, std::FILE* file, Framing framing) {
  platform::unmap(in.window);
  atNothing(in);
  in.file = file;
  in.framed = framing == Framing::zeroBytes;
  in.mapping = false;
  in.mostLeft = 0;
  in.chunkArea.reset();
  in.chunkCapacity = 0;
  std::uint64_t size = 0;
  if (file == nullptr || !platform::regularFileSize(file, size)) return;
  // A size of 0 says nothing for files made up when read (as in /proc):
  // those are read in chunks to their end.
  if (size == 0) return;
  in.mostLeft = size;
  // A small file is read without asking where the stream stands; a framed
  // one is read in chunks whatever its size.
  if (in.framed || !platform::mappingAvailable() || !platform::worthMapping(size)) return;
  // A regular file is mapped from the stream's position, which counts what
  // the stream has buffered already.
  const std::int64_t at = platform::tellFile(file);
  if (at < 0 || static_cast<std::uint64_t>(at) > size) return;
  const auto here = static_cast<std::uint64_t>(at);
  in.windowSize = firstWindow;
  in.mapping = true;
  in.nextOffset = here;
  in.fileSize = size;
}

void startText(Source& in, const char* text) {
  startSource(in, nullptr, Framing::none);
  in.data = text;
  in.size = std::strlen(text);
}

bool refillSlowly(Source& in) {
  if (in.pos < in.size) return true;
  if (in.mapping) {
    if (mapNextWindow(in)) return true;
    if (in.mapping) return false;  // the end
  }
  if (in.file == nullptr) return false;
  return readChunk(in);
}

bool skipSpaceSlowly(Source& in) {
  while (refill(in)) {
    while (in.pos < in.size) {
      if (!isSpace(in.data[in.pos])) return true;
      ++in.pos;
    }
  }
  return false;
}

std::size_t bytesLeft(const Source& in) {
  const std::size_t buffered = in.size - in.pos;
  if (in.mapping) return buffered + static_cast<std::size_t>(in.fileSize - in.nextOffset);
  if (in.file == nullptr) return buffered;
  const std::int64_t here = platform::tellFile(in.file);
  std::uint64_t size = 0;
  if (here < 0 || !platform::regularFileSize(in.file, size)) return buffered;
  const auto at = static_cast<std::uint64_t>(here);
  return size > at ? buffered + static_cast<std::size_t>(size - at) : buffered;
}

}  // namespace reading
