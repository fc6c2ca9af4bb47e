// Why the maze checker rejected an answer, in words for the jury, with rows
// and columns counted from 1 as a person reads the maze file.
#pragma once

#include "moves.h"
#include "walk_picture.h"

#include <string>

// `judging.result` must be one of the rejections. A failing walk costs one
// failingStart and one walk.
std::string explainRejection(const Judging& judging);

// The words, and where the rejection concerns a walk or a cell, its
// picture (walk_picture.h): one more walk of the failing start.
struct RejectionShown {
  std::string explanation;
  bool pictured = false;
  WalkPicture picture;
};
RejectionShown showRejection(const Judging& judging);
