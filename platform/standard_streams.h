// The standard streams as bytes: on Windows they start in text mode, which
// writes "\r\n" for "\n" and takes byte 0x1A for the end of the input, so
// a verdict would differ from the other platforms'. Elsewhere there is no
// text mode and this does nothing.
#pragma once

namespace platform {

// Puts standard input, output and error in binary mode; call before any use.
void binaryStandardStreams();

}  // namespace platform
