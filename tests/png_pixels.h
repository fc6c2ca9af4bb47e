// Reads the pixels of a PNG file as a renderer writes it (8-bit RGB or
// RGBA, not interlaced): just enough to look at a few pixels of an image a
// test had drawn, with nothing beyond the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Filled by readPng alone. Zero channels means that no header has been seen yet, which readPng
// uses as its test for a missing one.
struct PngImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned channels = 0;           // 3 or 4
  std::vector<std::uint8_t> data;  // rows of width * channels bytes, unfiltered

  // The caller keeps x below width and y below height. With RGBA and a width of 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92; the alpha byte after the three colours is left out.
  std::array<std::uint8_t, 3> rgb(std::uint32_t x, std::uint32_t y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels;
    return {data[at], data[at + 1], data[at + 2]};
  }
};

namespace png_detail {

// Inflate (RFC 1951) over a zlib stream's data.
class Inflater {
 public:
  explicit Inflater(const std::vector<std::uint8_t>& in) : in_(in) {}

  // Appends the inflated bytes to `out`, block after block, until one marked as last is done. Back
  // references count from the end of `out` and may reach into earlier blocks, so it should start
  // empty. On false it may hold part of the data. What follows the last block is not read.
  bool run(std::vector<std::uint8_t>& out) {
    bool last = false;
    while (!last) {
      last = bits(1) == 1;
      const unsigned type = bits(2);
      if (type == 0) {
        bitCount_ = 0;
        if (pos_ + 4 > in_.size()) return false;
        // A stored block gives its length low byte first; the two bytes after it, the length's
        // complement, are stepped over.
        const unsigned length = in_[pos_] | (in_[pos_ + 1] << 8);
        pos_ += 4;
        if (pos_ + length > in_.size()) return false;
        out.insert(out.end(), in_.begin() + static_cast<long>(pos_), in_.begin() + static_cast<long>(pos_ + length));
        pos_ += length;
      } else if (type == 1) {
        std::vector<unsigned> lengths(288 + 32);
        // The fixed code covers 288 symbols though the last two stand for nothing: their places
        // are needed to number the others rightly, and block refuses them when they turn up.
        for (unsigned i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        for (unsigned i = 288; i < 320; ++i) lengths[i] = 5;
        if (!block(out, Huffman(lengths.data(), 288), Huffman(lengths.data() + 288, 32))) return false;
      } else if (type == 2) {
        const unsigned literals = bits(5) + 257;
        const unsigned distances = bits(5) + 1;
        const unsigned codes = bits(4) + 4;
        static const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        unsigned codeLengths[19] = {};
        // The lengths come in this shuffled order so that the rarely used ones fall at the end and
        // can be left out; those not sent stay 0, meaning an unused symbol.
        for (unsigned i = 0; i < codes; ++i) codeLengths[order[i]] = bits(3);
        const Huffman lengthCode(codeLengths, 19);
        std::vector<unsigned> lengths;
        // Literal and distance lengths form one run, as a repeat may cross from the first group
        // into the second. Splitting happens only after the total is known to be exact: with 257 +
        // 1 wanted and 250 held, a repeat of 11 gives 261 and is refused.
        while (lengths.size() < literals + distances) {
          const int symbol = decode(lengthCode);
          if (symbol < 0) return false;
          if (symbol < 16) {
            lengths.push_back(static_cast<unsigned>(symbol));
          } else {
            unsigned repeat = 0;
            unsigned value = 0;
            if (symbol == 16) {
              if (lengths.empty()) return false;
              value = lengths.back();
              repeat = 3 + bits(2);
            } else if (symbol == 17) {
              repeat = 3 + bits(3);
            } else {
              repeat = 11 + bits(7);
            }
            lengths.insert(lengths.end(), repeat, value);
          }
        }
        if (lengths.size() != literals + distances) return false;
        if (!block(out, Huffman(lengths.data(), literals), Huffman(lengths.data() + literals, distances))) return false;
      } else {
        return false;
      }
      if (broken_) return false;
    }
    return true;
  }

 private:
  // A canonical code kept as the number of codes of each length and the symbols sorted by length,
  // then by value. Lengths {2, 1, 3, 3} give counts 1, 1, 2 for lengths 1 to 3 and symbols {1, 0,
  // 2, 3}.
  struct Huffman {
    Huffman(const unsigned* lengths, unsigned n) {
      for (unsigned i = 0; i < n; ++i) ++count[lengths[i]];
      // Length 0 marks a symbol without a code; left in, these would shift every offset below.
      count[0] = 0;
      unsigned offsets[16] = {};
      for (unsigned l = 1; l < 16; ++l) offsets[l] = offsets[l - 1] + count[l - 1];
      symbols.resize(n);
      for (unsigned i = 0; i < n; ++i) {
        if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = i;
      }
    }
    unsigned count[16] = {};
    std::vector<unsigned> symbols;
  };

  // Takes bits from the lowest of each byte upwards. A request for 0 bits reads nothing and gives
  // 0, which the tables of extra bits rely on. When the input ends, broken_ is set and stays set,
  // as the 0 returned looks like a real value.
  unsigned bits(unsigned need) {
    while (bitCount_ < need) {
      if (pos_ >= in_.size()) {
        broken_ = true;
        return 0;
      }
      bitBuffer_ |= static_cast<std::uint32_t>(in_[pos_++]) << bitCount_;
      bitCount_ += 8;
    }
    const unsigned value = bitBuffer_ & ((1u << need) - 1);
    bitBuffer_ >>= need;
    bitCount_ -= need;
    return value;
  }

  // Codes arrive highest bit first, so they are built one bit at a time. `first` is the smallest
  // code of the current length and `index` the place of its symbol. With the lengths {2, 1, 3, 3},
  // bits 1, 1, 0 make code 6 at length 3, where first is 6 and index 2, giving symbols[2] = 2.
  int decode(const Huffman& h) {
    int code = 0;
    int first = 0;
    int index = 0;
    for (unsigned l = 1; l < 16; ++l) {
      code |= static_cast<int>(bits(1));
      const int count = static_cast<int>(h.count[l]);
      if (code - count < first) return static_cast<int>(h.symbols[static_cast<std::size_t>(index + code - first)]);
      index += count;
      first = (first + count) << 1;
      code <<= 1;
      if (broken_) return -1;
    }
    return -1;
  }

  bool block(std::vector<std::uint8_t>& out, const Huffman& literal, const Huffman& distance) {
    static const unsigned lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const unsigned lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const unsigned distanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const unsigned distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int symbol = decode(literal);
      if (symbol < 0) return false;
      if (symbol < 256) {
        out.push_back(static_cast<std::uint8_t>(symbol));
      } else if (symbol == 256) {
        return true;
      } else {
        const unsigned s = static_cast<unsigned>(symbol) - 257;
        if (s >= 29) return false;
        // The extra bits of the length stand before the distance code, so this read must come
        // first. Symbol 266 gives s = 9, base 13 and one extra bit: a length of 13 or 14.
        const unsigned length = lengthBase[s] + bits(lengthExtra[s]);
        const int d = decode(distance);
        if (d < 0 || d >= 30) return false;
        const unsigned back = distanceBase[d] + bits(distanceExtra[d]);
        if (back > out.size()) return false;
        // Copied byte by byte because the source may overlap what is being written: a distance of
        // 1 and a length of 4 repeat the last byte four times.
        for (unsigned i = 0; i < length; ++i) out.push_back(out[out.size() - back]);
      }
    }
  }

  // Held by reference, so the compressed bytes must outlive the Inflater.
  const std::vector<std::uint8_t>& in_;
  std::size_t pos_ = 2;  // past the zlib header
  std::uint32_t bitBuffer_ = 0;
  unsigned bitCount_ = 0;
  bool broken_ = false;
};

// Each char goes through an unsigned byte first; a negative one would otherwise spread its sign
// over the higher bytes.
inline std::uint32_t bigEndian(const std::string& s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3]));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 12
// the estimate is 18, the differences are 8, 2 and 6, and b is taken.
inline std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace png_detail

// The image in `file` (the bytes of a PNG file); nothing when it is not one
// this reader knows.
inline std::optional<PngImage> readPng(const std::string& file) {
  using namespace png_detail;
  if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  PngImage image;
  std::vector<std::uint8_t> compressed;
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::uint32_t length = bigEndian(file, at);
    const std::string type = file.substr(at + 4, 4);
    // The 12 bytes are the chunk's length, type and checksum, which surround its data.
    if (at + 12 + length > file.size()) return std::nullopt;
    if (type == "IHDR") {
      image.width = bigEndian(file, at + 8);
      image.height = bigEndian(file, at + 12);
      const auto depth = static_cast<std::uint8_t>(file[at + 16]);
      const auto colour = static_cast<std::uint8_t>(file[at + 17]);
      const auto interlace = static_cast<std::uint8_t>(file[at + 20]);
      if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) return std::nullopt;
      image.channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The image data may be split between chunks at any byte, so the pieces are joined before
      // inflating.
      compressed.insert(compressed.end(), file.begin() + static_cast<long>(at + 8),
                        file.begin() + static_cast<long>(at + 8 + length));
    }
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  if (image.channels == 0 || !Inflater(compressed).run(raw)) return std::nullopt;
  const std::size_t stride = static_cast<std::size_t>(image.width) * image.channels;
  // Each row carries one filter byte ahead of its pixels: an RGB image 2 wide has a stride of 6
  // and takes 7 raw bytes a row.
  if (raw.size() < (stride + 1) * image.height) return std::nullopt;
  image.data.assign(stride * image.height, 0);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* line = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &image.data[y * stride];
    const std::uint8_t* above = y > 0 ? &image.data[(y - 1) * stride] : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The neighbours are finished bytes of the same channel, one pixel to the left, above, and
      // above left, with 0 beyond the edges. Hence rows go top down and bytes left to right.
      const int a = i >= image.channels ? row[i - image.channels] : 0;
      const int b = above != nullptr ? above[i] : 0;
      const int c = above != nullptr && i >= image.channels ? above[i - image.channels] : 0;
      int value = line[i];
      switch (filter) {
        case 0: break;
        case 1: value += a; break;
        case 2: value += b; break;
        case 3: value += (a + b) / 2; break;
        case 4: value += paeth(a, b, c); break;
        default: return std::nullopt;
      }
      // Filters work modulo 256, so the cast does the wrapping: 200 + 100 becomes 44.
      row[i] = static_cast<std::uint8_t>(value);
    }
  }
  return image;
}
