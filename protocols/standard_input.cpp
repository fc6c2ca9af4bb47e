#include "standard_input.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

void guardStandardInput() {
  if (_get_osfhandle(0) != -1) return;
  const int null = _open("NUL", _O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    _dup2(null, 0);
    _close(null);
  }
}
#else
#include <fcntl.h>
#include <unistd.h>

void guardStandardInput() {
  if (fcntl(0, F_GETFD) != -1) return;
  const int null = open("/dev/null", O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    dup2(null, 0);
    close(null);
  }
}
#endif
