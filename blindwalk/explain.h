// Why the maze checker rejected an answer, in words for the jury, with rows
// and columns counted from 1 as a person reads the maze file.
#pragma once

#include "moves.h"

#include <string>

// Needs the maze and the answer that judgeMoves left behind, and `result`
// one of its rejections. A failing walk costs one failingStart and one walk.
std::string explainRejection(MovesResult result, const std::string& answer);
