#include "message.h"

#include <cerrno>
#include <cstring>

std::string reasonOf(const Verdict& verdict) {
  const std::size_t at = verdict.line.find(" - ");
  return at == std::string::npos ? verdict.line : verdict.line.substr(at + 3);
}

std::string juryMessage(const Verdict& verdict) {
  std::string message = reasonOf(verdict);
  if (!verdict.explanation.empty()) {
    // "WA: the walk ..." but "Wrong output format! Game 3 ...".
    const char last = message.empty() ? ' ' : message.back();
    message += (last == '!' || last == '.') ? " " : ": ";
    message += verdict.explanation;
  }
  if (verdict.outcome == Outcome::outperformed) {
    message += " The jury's answer is not optimal: the answer is accepted, but the test needs fixing.";
  }
  return oneLine(message);
}

std::string oneLine(const std::string& text) {
  std::string line = text.substr(0, maxMessageLength);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return line;
}

bool writeAll(std::FILE* stream, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes: on a full disk it is the close that fails.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText) {
  const int error = errno;
  std::fprintf(stderr, "%s: could not write %s (%s); verdict: %s\n", program, what.c_str(), std::strerror(error),
               verdictText.c_str());
  std::fflush(stderr);
}
