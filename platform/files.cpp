/*
 * Gives Windows and POSIX streams one behaviour for sizes, positions, opening, closing and error
 * words. The size and position functions exist twice, chosen at compile time, while the others are
 * shared. No state is kept here between calls: results travel through the stream, the return value
 * and errno, which openForWriting leaves set for errorText to put into words.
 */
#include "files.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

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
  // A null stream becomes descriptor -1 and is turned down before fstat; `size` is written only on
  // success.
  const int fd = file != nullptr ? fileno(file) : -1;
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t tellFile(std::FILE* file) { return static_cast<std::int64_t>(ftello(file)); }

bool seekFile(std::FILE* file, std::int64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

#endif

std::FILE* openForWriting(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
#if defined(_WIN32)
  if (file == nullptr && errno == EACCES) {
    struct _stat64 info {};
    if (_stat64(path, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR) errno = EISDIR;
  }
#endif
  return file;
}

bool closeWrittenFile(std::FILE* file) {
  // The flush pushes out what is still buffered, and ferror catches an earlier write that failed,
  // which a flush that now succeeds would not show.
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // fclose stands first so that `&&` cannot skip it: the stream is closed even when the flush
  // failed, and must not be used afterwards.
  return std::fclose(file) == 0 && flushed;
}

std::string errorText(int error) {
  struct Known {
    int error;
    const char* text;
  };
  static const Known known[] = {
      {EPERM, "Operation not permitted"},
      {ENOENT, "No such file or directory"},
      {EIO, "Input/output error"},
      {EBADF, "Bad file descriptor"},
      {ENOMEM, "Cannot allocate memory"},
      {EACCES, "Permission denied"},
      {EEXIST, "File exists"},
      {ENOTDIR, "Not a directory"},
      {EISDIR, "Is a directory"},
      {EINVAL, "Invalid argument"},
      {EMFILE, "Too many open files"},
      {EFBIG, "File too large"},
      {ENOSPC, "No space left on device"},
      {EROFS, "Read-only file system"},
      {ENAMETOOLONG, "File name too long"},
#if defined(EDQUOT)
      {EDQUOT, "Disk quota exceeded"},
#endif
  };
  for (const Known& k : known) {
    if (k.error == error) return k.text;
  }
  // Errors outside the table get the C library's own words, copied into the returned string
  // because a later strerror call may overwrite its buffer.
  return std::strerror(error);
}

}  // namespace platform
