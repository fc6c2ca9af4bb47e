#include "standard_streams.h"

#include <fcntl.h>
#include <stdio.h>
#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace platform {

void binaryStandardStreams() {
#if defined(_WIN32)
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#if defined(_WIN32)
namespace {

// Whether descriptor 0 holds something to read from. The runtime gives -2
// for a process started without an input handle; wine, started with its
// input closed, gives a disk handle whose every read fails. A read of no
// bytes takes nothing from a file and tells the second case; a pipe or a
// console is left alone, since it might wait there.
bool readableInput() {
  const intptr_t handle = _get_osfhandle(0);
  if (handle == -1 || handle == -2) return false;
  const auto file = reinterpret_cast<HANDLE>(handle);
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(file);
  if (type == FILE_TYPE_UNKNOWN) return GetLastError() == NO_ERROR;
  if (type != FILE_TYPE_DISK) return true;
  char none = 0;
  DWORD got = 0;
  return ReadFile(file, &none, 0, &got, nullptr) != 0;
}

}  // namespace
#endif

void guardStandardInput() {
#if defined(_WIN32)
  if (readableInput()) return;
  const int null = _open("NUL", _O_RDONLY);
  if (null < 0) return;
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    _dup2(null, 0);
    _close(null);
  }
#else
  if (fcntl(0, F_GETFD) != -1) return;
  const int null = open("/dev/null", O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    dup2(null, 0);
    close(null);
  }
#endif
}

void keepRunningOnClosedPipes() {
#if defined(SIGPIPE)
  signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace platform
