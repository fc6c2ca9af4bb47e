// A checker started with standard input closed would open its first file as
// descriptor 0, and the Kattis front-end would then read the jury's input
// as the contestant's output.
#pragma once

// Puts the null device on descriptor 0 when it is not open, so that a closed
// standard input reads as an empty answer. Call first thing in main.
void guardStandardInput();
