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

// Parts are separated by this marker; the last part takes the rest, markers
// and all. Short and printable, so corpus files stay readable and the fuzzer
// finds it from comparisons.
inline constexpr std::string_view separator = "~~";

inline std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    out.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  out.emplace_back(rest);
  out.resize(parts);  // missing parts are empty files
  return out;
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
