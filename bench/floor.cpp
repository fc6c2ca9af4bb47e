// The floor of a checker's run: start a static program, create "report",
// map each file named on the command line (read it in chunks where it
// cannot be mapped) and touch every page, then exit. No checker can do less.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Keeps the compiler from dropping the reads.
volatile unsigned char sink;

void touch(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return;
  struct stat info {};
  unsigned char sum = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data != MAP_FAILED) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (std::size_t i = 0; i < size; i += 4096) sum ^= bytes[i];
      munmap(data, size);
    }
  } else {
    static unsigned char chunk[1 << 16];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) sum ^= chunk[0];
  }
  sink = sum;
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* report = std::fopen("report", "w");
  for (int i = 1; i < argc; ++i) touch(argv[i]);
  if (report != nullptr) std::fclose(report);
  return 0;
}
