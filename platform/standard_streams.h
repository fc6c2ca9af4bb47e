// The standard streams as bytes: on Windows they start in text mode, which
// writes "\r\n" for "\n" and takes byte 0x1A for the end of the input, so
// a verdict would differ from the other platforms'. Elsewhere there is no
// text mode and this does nothing.
#pragma once

#include <cstdio>

namespace platform {

// Puts standard input, output and error in binary mode; call before any use.
void binaryStandardStreams();

// Puts the null device on descriptor 0 when it is not open, so that a closed
// standard input reads as an empty answer: otherwise the first file opened
// would become descriptor 0, and the Kattis front-end would read the jury's
// input as the contestant's output. On Windows the same for a process
// started without an input handle. Call first thing in main.
void guardStandardInput();

// Standard input as a stream: stdin, or on Windows, for a process started
// without an input handle, the null device (stdin has no descriptor there).
std::FILE* standardInput();

// Makes a write to a pipe whose reader is gone fail with EPIPE instead of
// ending the program by a signal, so that a lost outcome line (CMS reads it
// on standard output) is reported and exits with the lost write's status.
// Nothing to do where the system has no such signal.
void keepRunningOnClosedPipes();

}  // namespace platform
