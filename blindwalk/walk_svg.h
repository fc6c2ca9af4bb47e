// The picture of a rejection drawn as an SVG 1.1 image, for judges that show
// one: the window to scale, the walk as a line from its start to its end.
#pragma once

#include "walk_picture.h"

#include <string>

// Side of a cell in the image, in pixels, and where the first panel's top
// left cell begins; for finding a cell's pixels.
inline constexpr int svgCell = 12;
inline constexpr int svgLeft = 48;
inline constexpr int svgTitleHeight = 80;

// The whole image; `title` (printable ASCII) names the rejection. Its size
// is bounded by the picture's: a few hundred KiB at most.
std::string pictureSvg(const WalkPicture& picture, const std::string& title);
