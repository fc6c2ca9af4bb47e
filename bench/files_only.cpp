// What any checker's run costs the system with nothing judged: start, read
// each file named after the first argument to its end, write "report", exit.
// Portable C stdio, so that the same source built for Linux and for Windows
// shows what wine adds to a run beyond its start-up: its file calls.
#include <cstdio>

int main(int argc, char** argv) {
  static char chunk[1 << 16];
  for (int i = 2; i < argc; ++i) {
    std::FILE* file = std::fopen(argv[i], "rb");
    if (file == nullptr) continue;
    while (std::fread(chunk, 1, sizeof chunk, file) == sizeof chunk) {
    }
    std::fclose(file);
  }
  std::FILE* report = std::fopen("report", "w");
  if (report == nullptr) return 1;
  std::fputs("0 - nothing judged\n", report);
  return std::fclose(report) == 0 ? 0 : 1;
}
