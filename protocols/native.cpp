/*
 * Holds "report" open from construction until write puts the verdict line there, or sends it to
 * standard error with the first error met.
 */
#include "native.h"

#include "files.h"
#include "message.h"

#include <cerrno>
#include <string>

// file_ is declared before openError_ and so is initialised first; errno is read right after the
// failed opening.
NativeReport::NativeReport() : file_(platform::openForWriting("report")), openError_(file_ == nullptr ? errno : 0) {}

NativeReport::~NativeReport() {
  if (file_ != nullptr) std::fclose(file_);
}

void NativeReport::write(const char* program, const Verdict& verdict) {
  const std::string line = nativeLine(verdict);
  int error = openError_;
  if (file_ != nullptr) {
    errno = 0;
    const bool written = std::fputs((line + "\n").c_str(), file_) >= 0 && std::fflush(file_) == 0;
    if (!written) error = errno;
    // On a full disk the line may fail only when the file is closed.
    const bool closed = std::fclose(file_) == 0;
    if (!closed && error == 0) error = errno;
    // fclose ends the stream even when it fails, so the destructor must not close it again.
    file_ = nullptr;
    if (written && closed) return;
  }
  reportLostWrite(program, quoted("report"), error, line);
}
