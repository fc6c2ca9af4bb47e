// Checks shared by the fuzz targets of the jury's messages.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void fault(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// A message part must be printable ASCII of at most `limit` bytes as built,
// before any safety net of the front-ends could cut or mask a fault.
inline void requireShortPrintable(const std::string& text, std::size_t limit) {
  if (text.size() > limit) fault("message too long", text);
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
      fault("unprintable byte in a message", text);
    }
  }
}

}  // namespace fuzz
