// An open, rewound temporary file holding `text`, for code that reads FILE*.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

inline FileHandle textFile(const std::string& text) {
  FileHandle file(std::tmpfile(), &std::fclose);
  if (file) {
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
  }
  return file;
}
