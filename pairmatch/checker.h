// pairmatch's judging as a function, for in-process callers (tests, fuzzing).
#pragma once

#include "verdict.h"

#include <cstdio>

// Judges one test from three open streams: the jury's input, the jury's
// answer and the contestant's output, each read from where it stands; a null
// stream is a file that could not be opened. `maxScoreText` is the maximal
// score as on the command line. Each call judges afresh and keeps nothing, so
// calls may follow one another; the streams are neither rewound nor closed.
// The verdict's score is the "%2d" of the points, as pairmatch writes it to
// "report" before " - " and the reason. Without `explained` a repeated
// player's explanation does not name the game where they first played,
// which would read the output a second time.
Verdict judgeStreams(const char* maxScoreText, FILE* input, FILE* answer, FILE* output, bool explained = true);
