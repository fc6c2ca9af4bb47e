#include "standard_streams.h"

#include <fcntl.h>
#include <stdio.h>
#if defined(_WIN32)
#include <io.h>
#else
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

void guardStandardInput() {
#if defined(_WIN32)
  if (_get_osfhandle(0) != -1) return;
  const int null = _open("NUL", _O_RDONLY);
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

}  // namespace platform
