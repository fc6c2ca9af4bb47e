// The platform layer on the system the tests run on.
#include "files.h"
#include "mapping.h"
#include "mapping_guard.h"
#include "processor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed open gives an empty File, and unique_ptr calls fclose only on a non-null handle, so
// callers can test the result against nullptr.
File openFile(const fs::path& path, const char* mode = "rb") { return File(std::fopen(path.c_str(), mode), &std::fclose); }

// A file of `size` bytes in a fresh folder, byte i being 'a' + i % 26.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "platform-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Each call reuses the name "file", so a second call in the same test truncates the first one's
  // content. The handle closes on return, which flushes the bytes before the caller opens the path
  // again.
  fs::path write(std::size_t size) {
    const fs::path path = folder / "file";
    File file = openFile(path, "wb");
    for (std::size_t i = 0; i < size; ++i) std::fputc('a' + static_cast<int>(i % 26), file.get());
    return path;
  }

  fs::path folder;
};

char byteAt(std::uint64_t i) { return static_cast<char>('a' + i % 26); }

// ---- Sizes and positions --------------------------------------------------

TEST_F(Scratch, RegularFilesTellTheirSizeAndNothingElseDoes) {
  // Starts at 1 so that the 0 expected for an empty file has to come from the call.
  std::uint64_t size = 1;
  EXPECT_TRUE(platform::regularFileSize(openFile(write(0)).get(), size));
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(platform::regularFileSize(openFile(write(12345)).get(), size));
  EXPECT_EQ(size, 12345u);

  // Opening a folder for reading succeeds on Linux, which gives a valid handle that is still no
  // regular file.
  File folderAsFile = openFile(folder);
  ASSERT_NE(folderAsFile, nullptr);
  EXPECT_FALSE(platform::regularFileSize(folderAsFile.get(), size));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[1]);
  File pipeEnd(fdopen(ends[0], "rb"), &std::fclose);
  EXPECT_FALSE(platform::regularFileSize(pipeEnd.get(), size));
  EXPECT_FALSE(platform::regularFileSize(nullptr, size));
}

TEST_F(Scratch, PositionsGoPastFourGibibytes) {
  // 5 * 2^30 + 7 = 5368709127 lies above 2^32, so a position cut to 32 bits would come out as
  // 1073741831 and fail the comparisons below.
  const std::int64_t far = (std::int64_t{5} << 30) + 7;
  const fs::path path = folder / "sparse";
  {
    File file = openFile(path, "wb");
    // Writing after a seek past the end leaves a gap that reads as zeros, so one byte written here
    // makes the size far + 1.
    ASSERT_TRUE(platform::seekFile(file.get(), far));
    std::fputc('x', file.get());
  }
  File file = openFile(path);
  std::uint64_t size = 0;
  ASSERT_TRUE(platform::regularFileSize(file.get(), size));
  EXPECT_EQ(size, static_cast<std::uint64_t>(far) + 1);
  ASSERT_TRUE(platform::seekFile(file.get(), far));
  EXPECT_EQ(platform::tellFile(file.get()), far);
  EXPECT_EQ(std::fgetc(file.get()), 'x');
  EXPECT_EQ(platform::tellFile(file.get()), far + 1);
  ASSERT_TRUE(platform::seekFile(file.get(), 0));
  EXPECT_EQ(std::fgetc(file.get()), 0);
}

// ---- Mapping --------------------------------------------------------------

struct Window {
  // In bytes, counted for 4096-byte pages; the test scales it to the real page size.
  std::size_t fileSize;
  std::size_t firstPage;  // where the mapping starts, in pages
  std::size_t length;     // bytes mapped; 0 for the rest of the file
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from Scratch.
class Mapped : public Scratch, public ::testing::WithParamInterface<Window> {};

TEST_P(Mapped, GivesTheFileBytes) {
  const std::size_t page = platform::pageSize();
  const Window w = GetParam();
  const std::size_t fileSize = w.fileSize * page / 4096;  // the table speaks of 4 KiB pages
  const std::uint64_t offset = w.firstPage * page;
  const std::size_t length = w.length != 0 ? w.length * page / 4096 : fileSize - offset;
  File file = openFile(write(fileSize));
  if (!platform::mappingAvailable()) GTEST_SKIP() << "no mapping on this system";

  platform::Mapping window;
  ASSERT_TRUE(platform::mapWindow(file.get(), offset, length, window));
  for (std::size_t i = 0; i < length; ++i) ASSERT_EQ(window.data[i], byteAt(offset + i)) << i;
  platform::unmap(window);
  EXPECT_EQ(window.area, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, Mapped,
                         ::testing::Values(Window{1, 0, 0},             // less than a page
                                           Window{3 * 4096, 0, 0},      // whole pages
                                           Window{5 * 4096 + 9, 2, 0},  // from a later page to a ragged end
                                           Window{6 * 4096, 1, 4096 + 1},  // a window inside the file
                                           Window{6 * 4096, 1, 2 * 4096}));  // whole pages inside the file

TEST_F(Scratch, MappingRefusesWhatItCannotMapAndWhenTurnedOff) {
  File file = openFile(write(10000));
  platform::Mapping mapping;
  EXPECT_FALSE(platform::mapWindow(file.get(), 0, 0, mapping));
  EXPECT_FALSE(platform::mapWindow(nullptr, 0, 100, mapping));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[1]);
  File pipeEnd(fdopen(ends[0], "rb"), &std::fclose);
  EXPECT_FALSE(platform::mapWindow(pipeEnd.get(), 0, 100, mapping));
  {
    const MappingOffGuard off;
    EXPECT_FALSE(platform::mappingAvailable());
    EXPECT_FALSE(platform::mapWindow(file.get(), 0, 100, mapping));
  }
  EXPECT_EQ(mapping.area, nullptr);
  platform::unmap(mapping);  // an empty mapping is left alone
  if (platform::mappingAvailable()) {
    EXPECT_TRUE(platform::mapWindow(file.get(), 0, 100, mapping));
    platform::unmap(mapping);
  }
}

// Memory asked for ahead of writing keeps what it holds, on every page and
// at both ragged ends, and stays writable.
TEST(Populate, KeepsWhatTheMemoryHolds) {
  const std::size_t page = platform::pageSize();
  std::vector<unsigned char> memory(7 * page);
  // The values repeat only every 256 bytes and are rarely zero, so a page that was cleared or
  // replaced would show up in the count below.
  for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<unsigned char>(i * 7 + 1);
  // The range runs from byte 3 to 6 * page + 3, so it starts and ends inside pages that also hold
  // bytes outside it.
  platform::populateForWriting(memory.data() + 3, memory.size() - page);
  platform::populateForWriting(memory.data(), 0);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < memory.size(); ++i) changed += memory[i] != static_cast<unsigned char>(i * 7 + 1);
  EXPECT_EQ(changed, 0u);
  for (unsigned char& byte : memory) byte = 0xA5;
  EXPECT_EQ(std::count(memory.begin(), memory.end(), 0xA5), static_cast<std::ptrdiff_t>(memory.size()));
}

// Fresh pages hold zeros and take the whole array; from three quarters of a
// huge page on, the array starts on one (where the system has them, the
// pages it fills can be huge ones).
TEST(Pages, HoldZerosAndTheWholeArray) {
  if (!platform::mappingAvailable()) GTEST_SKIP() << "no mapping on this system";
  constexpr std::size_t huge = std::size_t{2} << 20;
  struct Case {
    std::size_t bytes;
    bool onHugePage;
  };
  for (const Case c : {Case{1, false}, Case{4096 * 3 + 5, false}, Case{huge / 4 * 3 - 1, false},
                       Case{huge / 4 * 3, true}, Case{huge, true}, Case{huge + 4096, true},
                       Case{2 * huge + huge / 4 * 3 + 1, true}}) {
    SCOPED_TRACE(c.bytes);
    platform::Pages pages;
    ASSERT_TRUE(platform::allocatePages(c.bytes, pages));
    auto* const data = static_cast<unsigned char*>(pages.data);
    auto* const area = static_cast<unsigned char*>(pages.area);
    EXPECT_GE(data, area);
    EXPECT_LE(data + c.bytes, area + pages.areaSize);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % huge == 0, c.onHugePage);
    EXPECT_EQ(std::count(data, data + c.bytes, 0), static_cast<std::ptrdiff_t>(c.bytes));
    std::fill(data, data + c.bytes, 0x5A);
    EXPECT_EQ(std::count(data, data + c.bytes, 0x5A), static_cast<std::ptrdiff_t>(c.bytes));
    platform::release(pages);
    EXPECT_EQ(pages.area, nullptr);
  }
  platform::Pages pages;
  EXPECT_FALSE(platform::allocatePages(0, pages));
  {
    const MappingOffGuard off;
    EXPECT_FALSE(platform::allocatePages(4096, pages));
  }
  EXPECT_EQ(pages.area, nullptr);
  platform::release(pages);  // empty pages are left alone
}

// The processor's own answer (what systems without glibc's features use)
// is the system's, and the compiler runtime's.
TEST(Processor, AsksTheProcessorAsTheSystemAndTheCompilerDo) {
  const platform::VectorFeatures asked = platform::askProcessor();
  EXPECT_EQ(asked.avx2, platform::avx2Supported());
  EXPECT_EQ(asked.avx512, platform::avx512Supported());
#if defined(CHECKERS_AVX2_QUERY)
  __builtin_cpu_init();
  EXPECT_EQ(asked.avx2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(asked.avx512, __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vl"));
#endif
}

// The widest vectors are the queries' answer; a kernel choice asks only for
// what does not run unasked (a small test never pays for the question), then
// keeps the answer, each use taking at most what it asked for.
TEST(Processor, AKernelChoiceAsksOnlyForWhatNeedsTheAnswer) {
  using platform::Vectors;
  const Vectors widest = platform::widestVectors();
  EXPECT_EQ(widest >= Vectors::avx2, platform::avx2Supported());
  EXPECT_EQ(widest == Vectors::avx512, platform::avx512Supported());
#if defined(CHECKERS_X86_VECTORS)
  EXPECT_GE(widest, Vectors::sse2);
#endif
  platform::KernelChoice choice;
  EXPECT_EQ(choice.upTo(Vectors::plain), Vectors::plain);
  EXPECT_EQ(choice.upTo(platform::vectorsUnasked), platform::vectorsUnasked);
  EXPECT_FALSE(choice.made);
  for (const Vectors most : {Vectors::avx512, Vectors::avx2, Vectors::sse2, Vectors::plain}) {
    SCOPED_TRACE(static_cast<int>(most));
    EXPECT_EQ(choice.upTo(most), std::min(most, widest));
    EXPECT_TRUE(choice.made);
  }
  // A forced choice is kept however wide the use.
  choice.vectors = Vectors::plain;
  EXPECT_EQ(choice.upTo(Vectors::avx2), Vectors::plain);
}

}  // namespace
