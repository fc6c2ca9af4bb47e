#include "mapping.h"

#include "windows_headers.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

void unmap(Mapping& mapping) {
  if (mapping.area != nullptr) munmap(mapping.area, mapping.areaSize);
  // Clearing the fields makes a second unmap do nothing.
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

bool allocatePages(std::size_t bytes, Pages& pages) {
  if (bytes == 0 || !mappingLimits.allowed) return false;
  // The huge part: the whole huge pages the array fills, and the last one
  // too where it would stay at most a quarter empty.
  std::size_t huge = 0;
#if defined(MADV_HUGEPAGE)
  constexpr std::size_t hugePage = std::size_t{2} << 20;
  huge = bytes / hugePage * hugePage;
  if (bytes - huge >= hugePage / 4 * 3) huge += hugePage;
#endif
  // Room to start the data on a huge page; the unused address space costs nothing.
  const std::size_t total = huge != 0 ? std::max(bytes, huge) + (std::size_t{2} << 20) : bytes;
  void* area = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON, -1, 0);
  if (area == MAP_FAILED) return false;
  char* data = static_cast<char*>(area);
#if defined(MADV_HUGEPAGE)
  if (huge != 0) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    data += (hugePage - at % hugePage) % hugePage;
    // A refusal leaves small pages, which the populating below still gives at once.
    madvise(data, huge, MADV_HUGEPAGE);
  }
#endif
  populateForWriting(data, std::max(bytes, huge));
  pages.area = area;
  pages.areaSize = total;
  pages.data = data;
  return true;
}

void release(Pages& pages) {
  if (pages.area != nullptr) munmap(pages.area, pages.areaSize);
  pages = Pages{};
}

#else  // no mapping: the readers read in chunks

// Windows too: measured under wine, a view cost a page fault per 64 KiB read
// that nothing there took in at once (PrefetchVirtualMemory did not), and
// mapped mazes ran no faster than read ones, up to 1.16x slower on the largest.
bool mappingAvailable() { return false; }

std::size_t pageSize() { return 4096; }

bool mapWindow(std::FILE*, std::uint64_t, std::size_t, Mapping&) { return false; }

void unmap(Mapping& mapping) { mapping = Mapping{}; }

// Neither PrefetchVirtualMemory nor VirtualLock made fresh pages cheaper
// under wine; they fault in as they are written.
void populateForWriting(void*, std::size_t) {}

#if defined(_WIN32)

bool allocatePages(std::size_t bytes, Pages& pages) {
  if (bytes == 0 || !mappingLimits.allowed) return false;
  void* area = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (area == nullptr) return false;
  pages.area = area;
  pages.areaSize = bytes;
  pages.data = area;
  return true;
}

void release(Pages& pages) {
  if (pages.area != nullptr) VirtualFree(pages.area, 0, MEM_RELEASE);
  pages = Pages{};
}

#else

bool allocatePages(std::size_t, Pages&) { return false; }

void release(Pages& pages) { pages = Pages{}; }

#endif

#endif

}  // namespace platform
