// Read-only mappings of regular files, where the system maps files the POSIX
// way (Linux, macOS, the BSDs). Elsewhere (Windows too, where reading
// measured faster), or when turned off, every mapping fails and the readers
// take their other path: reading the file in chunks.
// That path is the same code on every platform, so turning mapping off in
// the tests runs it on this one too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// Files larger than this are worth mapping; see worthMapping.
constexpr std::uint64_t smallestWorthMapping = 64 * 1024 + 1;

// What may be mapped. The programs never change it; tests narrow it
// (tests/support/mapping_guard.h) to reach the chunked reading where mapping
// exists, the mapped reading with small files, and mappings that fail after
// some windows, as under a tight address limit.
struct MappingLimits {
  bool allowed = true;
  std::uint64_t smallestMapped = smallestWorthMapping;
  std::size_t windowsLeft = ~std::size_t{0};  // each mapping of a window takes one
};
inline MappingLimits mappingLimits;

// Whether files can be mapped here, and mapping has not been turned off.
bool mappingAvailable();

// Whether `length` bytes of a file are better mapped than read: the reader
// of both checkers (reading/source.cpp) asks this before mapping. Files
// larger than 64 KiB, more than one chunk of that reader: measured as whole
// runs on Linux, a maze file of 16 to 64 KiB is read up to 1.5% faster than
// mapped, and pairmatch's files of that size are within 2% either way
// (reading wins at 16 KiB, mapping from 32 KiB).
bool worthMapping(std::uint64_t length);

// Mappings start at multiples of this.
std::size_t pageSize();

struct Mapping {
  void* area = nullptr;  // what unmap gives back
  std::size_t areaSize = 0;
  const char* data = nullptr;  // the file's bytes
};

// Maps `length` bytes of the regular file behind `file` from `offset` (a
// multiple of pageSize()) and reads them in at once. False when it cannot.
bool mapWindow(std::FILE* file, std::uint64_t offset, std::size_t length, Mapping& mapping);

// Gives the mapping back; an empty one is left alone.
void unmap(Mapping& mapping);

// Asks the system to give the whole pages inside [data, data + bytes) their
// memory now, for memory about to be written whole: one call instead of a
// page fault per page, which costs about 2 us in a virtual machine. Where
// the system cannot (other systems, Linux before 5.14), the pages fault in
// as they are written.
void populateForWriting(void* data, std::size_t bytes);

// Fresh memory for an array about to be written whole, its pages given at
// once: `data` is `bytes` long, at the start of a huge page where the system
// gives them (Linux, transparent huge pages), on the huge pages that the
// array fills but for at most a quarter of the last one, so that the pages
// cost one fault each and the memory beyond the array stays under 512 KiB;
// on Windows, pages of its own (VirtualAlloc), apart from the heap. False
// where the system gives none so; then the caller takes memory its own way.
struct Pages {
  void* area = nullptr;  // what release gives back
  std::size_t areaSize = 0;
  void* data = nullptr;
};
bool allocatePages(std::size_t bytes, Pages& pages);

// Gives the pages back; empty ones are left alone.
void release(Pages& pages);

}  // namespace platform
