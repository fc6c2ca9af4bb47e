#include "mapping.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#define CHECKERS_POSIX_MAPPING 1
#endif

namespace platform {

bool worthMapping(std::uint64_t length) { return length >= mappingLimits.smallestMapped; }

#if defined(CHECKERS_POSIX_MAPPING)

namespace {

#if defined(MAP_POPULATE)
constexpr int readAtOnce = MAP_POPULATE;  // Linux: one fault-free pass instead of a fault per page
#else
constexpr int readAtOnce = 0;
#endif

// Whether one more window may be mapped; it is then counted.
bool windowAllowed() {
  if (!mappingLimits.allowed || mappingLimits.windowsLeft == 0) return false;
  --mappingLimits.windowsLeft;
  return true;
}

}  // namespace

bool mappingAvailable() { return mappingLimits.allowed; }

std::size_t pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

bool mapWindow(std::FILE* file, std::uint64_t offset, std::size_t length, Mapping& mapping) {
  const int fd = file != nullptr ? fileno(file) : -1;
  if (fd < 0 || length == 0 || !windowAllowed()) return false;
  void* area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | readAtOnce, fd, static_cast<off_t>(offset));
  if (area == MAP_FAILED) return false;
  mapping.area = area;
  mapping.areaSize = length;
  mapping.data = static_cast<const char*>(area);
  return true;
}

bool mapBetweenZeroPages(std::FILE* file, std::uint64_t offset, std::size_t length, Mapping& mapping) {
  const int fd = file != nullptr ? fileno(file) : -1;
  if (fd < 0 || length == 0 || !windowAllowed()) return false;
  // Anonymous pages all round, then the file over the middle of them.
  const std::size_t page = pageSize();
  const std::size_t total = page + (length + page - 1) / page * page + page;
  void* area = mmap(nullptr, total, PROT_READ, MAP_PRIVATE | MAP_ANON, -1, 0);
  if (area == MAP_FAILED) return false;
  char* const data = static_cast<char*>(area) + page;
  if (mmap(data, length, PROT_READ, MAP_PRIVATE | MAP_FIXED | readAtOnce, fd, static_cast<off_t>(offset)) ==
      MAP_FAILED) {
    munmap(area, total);
    return false;
  }
  mapping.area = area;
  mapping.areaSize = total;
  mapping.data = data;
  return true;
}

void unmap(Mapping& mapping) {
  if (mapping.area != nullptr) munmap(mapping.area, mapping.areaSize);
  mapping = Mapping{};
}

void populateForWriting(void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const std::uintptr_t page = pageSize();
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  // A refusal leaves the pages to fault in.
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

#else  // no mapping: the readers read in chunks

bool mappingAvailable() { return false; }

std::size_t pageSize() { return 4096; }

bool mapWindow(std::FILE*, std::uint64_t, std::size_t, Mapping&) { return false; }

bool mapBetweenZeroPages(std::FILE*, std::uint64_t, std::size_t, Mapping&) { return false; }

void unmap(Mapping& mapping) { mapping = Mapping{}; }

void populateForWriting(void*, std::size_t) {}

#endif

}  // namespace platform
