#include "files.h"

#include <sys/stat.h>
#include <sys/types.h>

#if defined(_WIN32)
#include <stdio.h>
#endif

namespace platform {

#if defined(_WIN32)

bool regularFileSize(std::FILE* file, std::uint64_t& size) {
  const int fd = file != nullptr ? _fileno(file) : -1;
  struct _stat64 info {};
  if (fd < 0 || _fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t tellFile(std::FILE* file) { return _ftelli64(file); }

bool seekFile(std::FILE* file, std::int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

#else

bool regularFileSize(std::FILE* file, std::uint64_t& size) {
  const int fd = file != nullptr ? fileno(file) : -1;
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t tellFile(std::FILE* file) { return static_cast<std::int64_t>(ftello(file)); }

bool seekFile(std::FILE* file, std::int64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

#endif

bool closeWrittenFile(std::FILE* file) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && flushed;
}

}  // namespace platform
