// Numbers longer than 16 digits beside each other: the vector scanners
// convert four numbers at once, and a long one is in range only through its
// leading zeros, which must be checked for each of the four, whatever its
// neighbours' lengths.
#include "pairmatch_plain_reading.h"
#include "reading.h"
#include "block_scan.h"
#include "forced_kernels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The reader's numbers and fault, asking for 1000 numbers at a time.
PlainRead readAll(std::string text) {
  PlainRead read;
  FILE* memory = fmemopen(text.data(), text.size(), "r");
  if (memory == nullptr) {
    ADD_FAILURE() << "no stream";
    return read;
  }
  Reader in;
  if (startReader(in, memory)) {
    std::vector<int> numbers(1000);
    for (int got = 1000; got == 1000;) {
      got = readInts(in, numbers.data(), 1000);
      read.values.insert(read.values.end(), numbers.begin(), numbers.begin() + got);
    }
    read.fault = in.fault.kind;
    read.token = in.fault.token;
  } else {
    ADD_FAILURE() << "the stream did not start";
  }
  std::fclose(memory);
  return read;
}

TEST(LongNumbers, ZeroPaddedInEveryPlaceOfAGroupOfFourBesideLongNeighbours) {
  const std::vector<std::string> tokens = {
      "000000000000000001",                 // 18 digits, in range
      "00000000000000000",                  // 17 zeros
      "00000000000000002147483647",         // the largest, zero-padded to 26
      "-0000000000000000000000002147483648",
      "00000000000000002147483648",         // one past it
      "100000000000000001",                 // 18 digits, out of range by the first
      "000000000000001000000000000000005",  // 33 digits, out of range in the middle
      "100000000000000000000000000000005",  // 33 digits, out of range by the first only
      "00000000000000100000000000000007",   // 32 digits, out of range by the 15th
      "0000000000000000000000000000000000000042",  // 40 digits
  };
  const std::vector<std::string> neighbours = {
      "1000000000000000",                   // 16 digits, out of range
      "0000000000000017",                   // 16 digits, in range
      "9",
      "00000000000000000000000000000005",   // 32 digits
      "-000000000000000003",                // 18 with a sign
  };
  using platform::Vectors;
  for (const Vectors scan : {Vectors::avx2, Vectors::sse2, Vectors::plain}) {
    const ForcedKernels forced(reading::blockKernels, scan);
    for (const std::string& token : tokens) {
      for (const std::string& beside : neighbours) {
        for (int place = 0; place < 4; ++place) {
          for (const std::size_t offset : {0, 1, 30, 63}) {
            std::string text(offset, ' ');
            for (int k = 0; k < 4; ++k) text += (k == place ? token : beside) + " ";
            text += "12 34 56 78\n";
            SCOPED_TRACE(testing::Message() << "scan " << static_cast<int>(scan) << ": " << text);
            const PlainRead plain = plainRead(text);
            const PlainRead read = readAll(text);
            EXPECT_EQ(read.values, plain.values);
            EXPECT_EQ(read.fault, plain.fault);
            EXPECT_EQ(read.token, plain.token.substr(0, ReadFault::tokenLimit));
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

}  // namespace
