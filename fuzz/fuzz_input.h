// Helpers shared by the fuzz targets: one byte string cut into the files a
// checker reads, each handed over as an open FILE* over memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Pieces are separated by this marker; the last piece takes the rest, markers
// and all. Short and printable, so corpus files stay readable and the fuzzer
// finds it from comparisons.
inline constexpr std::string_view separator = "~~";

inline std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t pieces) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  while (out.size() + 1 < pieces) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    out.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  out.emplace_back(rest);
  out.resize(pieces);  // missing pieces are empty files
  return out;
}

// `text` behind white space that ends `cut` bytes before 256 KiB, a multiple
// of every power-of-two reading chunk up to that size: the chunk edge then
// falls inside the text, `cut` bytes in. Every file of both checkers starts by
// skipping white space, so the padding must not change any verdict.
inline std::string acrossChunkEdge(const std::string& text, std::size_t cut) {
  constexpr std::size_t edge = 256 * 1024;
  return std::string(edge - cut, ' ') + text;
}

inline std::size_t checksum(const std::string& text) {
  std::size_t sum = 0;
  for (const char c : text) sum = sum * 31 + static_cast<unsigned char>(c);
  return sum;
}

// Where to cut a piece: varies with its bytes, always inside it (0 when empty).
inline std::size_t cutInside(const std::string& text) {
  return text.empty() ? 0 : 1 + checksum(text) % text.size();
}

// Reading a quarter MiB of padding costs far more than judging a small
// input, so only one input in eight, chosen by its bytes, is judged again so.
inline bool padThisOne(const std::uint8_t* data, std::size_t size) {
  return checksum(std::string(reinterpret_cast<const char*>(data), size)) % 8 == 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using MemoryFile = std::unique_ptr<std::FILE, FileCloser>;

// Reads `text`, which must outlive the stream; text mode is what the checkers open.
inline MemoryFile memoryFile(std::string& text) {
  return MemoryFile(fmemopen(text.data(), text.size(), "r"));
}

}  // namespace fuzz
