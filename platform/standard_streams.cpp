#include "standard_streams.h"

#include "windows_headers.h"

#include <fcntl.h>
#include <stdio.h>

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace platform {

void binaryStandardStreams() {
#if defined(_WIN32)
  // No descriptor (-2) when the process has no input; see standardInput.
  if (_fileno(stdin) >= 0) _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#if defined(_WIN32)
namespace {

// Whether descriptor 0 holds a handle. The runtime gives -2 for a process
// started without an input handle (and -1 for a descriptor not open).
bool inputHandleGiven() {
  const intptr_t handle = _get_osfhandle(0);
  if (handle == -1 || handle == -2) return false;
  SetLastError(NO_ERROR);
  return GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

std::FILE* nullInput = nullptr;  // standard input, when the process has none

}  // namespace
#endif

void guardStandardInput() {
#if defined(_WIN32)
  if (inputHandleGiven()) return;
  const int null = _open("NUL", _O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    _dup2(null, 0);
    _close(null);
  }
  // Without an input handle the runtime's stdin has no descriptor, and it
  // cannot be reopened: standardInput gives this stream instead.
  nullInput = std::fopen("NUL", "rb");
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

std::FILE* standardInput() {
#if defined(_WIN32)
  if (nullInput != nullptr) return nullInput;
#endif
  return stdin;
}

void keepRunningOnClosedPipes() {
#if defined(SIGPIPE)
  signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace platform
