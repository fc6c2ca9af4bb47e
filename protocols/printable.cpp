/*
 * Turns bytes into plain ASCII; an escaped byte takes four characters, so 32 input bytes can grow
 * to 128 plus the dots.
 */
#include "printable.h"

std::string printable(std::string_view bytes, std::size_t limit) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  const std::size_t shown = bytes.size() < limit ? bytes.size() : limit;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Escaping the backslash keeps a literal \x0a in the input distinct from an escaped newline:
    // it comes out as \x5cx0a.
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}
