// Judges one maze and one answer in-process, "<maze>~~<answer>", and explains
// every rejection as the protocols other than the native one do. The
// explanation must exist exactly for a rejection, be short printable ASCII
// whatever bytes the answer holds, and never fall back to a vague text: the
// cell it names must really fail, for the reason it gives.
#include "explain.h"
#include "fuzz_input.h"
#include "fuzz_message.h"
#include "message.h"
#include "moves.h"
#include "walk_svg.h"

#include <algorithm>
#include <cstdlib>

using fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const fuzz::MemoryFile maze = fuzz::memoryFile(pieces[0]);
  const fuzz::MemoryFile output = fuzz::memoryFile(pieces[1]);
  if (!maze || !output) std::abort();
  const Judging judging = judgeMoves(maze.get(), output.get());
  const MovesResult result = judging.result;
  const std::string explanation = explainRejection(judging);

  if ((result == MovesResult::accepted) != explanation.empty()) fault("explanation for the wrong results", explanation);
  fuzz::requireShortPrintable(explanation, 300);
  if (explanation.compare(0, 5, "some ") == 0 || explanation.find("but some ") != std::string::npos) {
    fault("the explanation found no cell to name", explanation);
  }
  if (result == MovesResult::accepted) return 0;
  // Made a sentence, but otherwise the explanation's own words.
  const Verdict verdict{Outcome::wrongAnswer, "0", "WA", explanation};
  const std::string message = juryMessage(verdict, "");
  if (message.compare(0, 4, "WA: ") != 0 || message.compare(5, explanation.size() - 1, explanation, 1) != 0 ||
      message.size() > explanation.size() + 5) {
    fault("the jury's message changed the explanation", message);
  }
  // The picture: the same words, a window that holds what it names, text and
  // image within their bounds.
  const RejectionShown shown = showRejection(judging);
  if (shown.explanation != explanation) fault("the picture's words differ", shown.explanation);
  if (!shown.pictured) return 0;
  const WalkPicture& picture = shown.picture;
  std::int64_t shownRows = 0;
  bool startShown = false;
  bool endShown = false;
  for (const PicturePanel& panel : picture.panels) {
    shownRows += panel.height;
    if (panel.width > pictureColumns) fault("a panel too wide", explanation);
    startShown = startShown || panel.holds(picture.start);
    endShown = endShown || panel.holds(picture.end);
  }
  if (shownRows > pictureRows || !startShown || !endShown) fault("the window misses what it shows", explanation);
  const std::string text = pictureText(picture);
  if (std::count(text.begin(), text.end(), '\n') > pictureRows + 12 || text.size() > (8u << 10)) {
    fault("the picture's text too long", text);
  }
  if (pictureSvg(picture, message).size() > (1u << 20)) fault("the image too large", explanation);
  return 0;
}
