/*
 * Turns a verdict into one line of text and writes text so that a failure is noticed. juryMessage
 * joins the verdict's parts and ends in oneLine, which bounds the length and the bytes. The
 * writers only answer true or false; after a false, reportLostWrite can still put the verdict on
 * standard error.
 */
#include "message.h"

#include "files.h"
#include "printable.h"

#include <cerrno>
#include <cstring>

namespace {

// An explanation is built as a clause ("game 3: ..."); in a message it is a sentence.
std::string asSentence(std::string clause) {
  if (clause.empty()) return clause;
  // Only ASCII letters change: "game 3: no move" becomes "Game 3: no move.", while a clause
  // starting with a digit or quote keeps its first byte.
  if (clause[0] >= 'a' && clause[0] <= 'z') clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
  const char last = clause.back();
  if (last != '.' && last != '!' && last != '?') clause += '.';
  return clause;
}

}  // namespace

std::string juryMessage(const Verdict& verdict, const char* outperformedNote) {
  std::string message = verdict.reason;
  if (!verdict.explanation.empty()) {
    // "WA: The walk ..." but "Wrong output format! Game 3 ...".
    const char last = message.empty() ? ' ' : message.back();
    message += (last == '!' || last == '.') ? " " : ": ";
    message += asSentence(verdict.explanation);
  }
  if (verdict.outcome == Outcome::outperformed) {
    message += ' ';
    message += outperformedNote;
  }
  // The cut comes last, so an overlong explanation costs the end of the message, the note
  // included, and never the reason's start.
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
  // The flush comes first so that it runs even after a short write; fwrite's count alone may cover
  // bytes still in the buffer.
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* file = platform::openForWriting(path.c_str());
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // On a full disk it is the flush at closing that fails.
  const bool closed = platform::closeWrittenFile(file);
  // Closed before this test, so a short write does not leak the file.
  return written && closed;
}

std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

std::string unreadableFile(const char* role, const char* path) {
  errno = 0;
  int error = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    error = errno;
  } else {
    // EOF without a stream error is just an empty file, which leaves `error` at 0 and the message
    // without a cause. errno is saved before fclose can change it.
    if (std::fgetc(file) == EOF && std::ferror(file)) error = errno;
    std::fclose(file);
  }
  // A path is the judge's own, but may hold any byte.
  std::string why = std::string(role) + " " + quoted(printable(path, 200)) + " cannot be read";
  if (error != 0) why += " (" + platform::errorText(error) + ")";
  return why;
}

void reportLostWrite(const char* program, const std::string& what, int error, const std::string& verdictText) {
  std::fprintf(stderr, "%s: could not write %s (%s); verdict: %s\n", program, what.c_str(),
               platform::errorText(error).c_str(), verdictText.c_str());
  std::fflush(stderr);
}
