// The players of one group that already play in a game, by 0-based index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Players with a level in the input, the indices below `withLevels`, take a
// bit each in a flat table. Those the input declares without a level (only a
// malformed input has them, and then the contestant's file decides how many
// come) are kept by blocks of 32768 indices: a sorted list of 16-bit offsets
// while a block holds few, a bitmap of 4 KiB once it holds 512. So memory
// stays under 8 bytes per such player, a bit per player where they are dense,
// plus at most 2 KiB per group of 64 blocks in use.
struct PlayerSet {
  // Empties the set, for players 0 .. withLevels - 1 in the flat table.
  void reset(std::size_t withLevels);

  // Adds the player; false when they were in already.
  bool take(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Players without a level tend to come in order: the block last found
    // a bitmap is tried first, without a call, in one test (below its
    // first player the difference wraps past any block).
    const std::size_t inLast = i - lastStart;
    if (inLast < blockSize) return takeBit(lastBits, inLast);
    if (i >= withLevels) return takeBeyond(i - withLevels);
    return takeBit(flat.data(), i);
  }

  // take for the players numbers[0] - 1, numbers[2] - 1, ... (every second
  // number, as a file of games numbers them), `count` in all, in order;
  // returns the index of the first that was in already, or `count`.
  int takeEach(const int* numbers, int count);

  // take, for an index known to be below withLevels.
  bool takeListed(int index) {
    return takeBit(flat.data(), static_cast<std::size_t>(index));
  }

  // Sets bit i of `bits`; false when it was set already.
  static bool takeBit(std::uint64_t* bits, std::size_t i) {
    std::uint64_t& word = bits[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool fresh = (word & bit) == 0;
    word |= bit;
    return fresh;
  }

  bool contains(int index) const;

 private:
  static constexpr int blockBits = 15;
  static constexpr std::size_t blockSize = std::size_t{1} << blockBits;
  static constexpr std::size_t listLimit = 512;  // a list this long becomes a bitmap

  struct Block {
    std::vector<std::uint16_t> sorted;       // while few
    std::unique_ptr<std::uint64_t[]> bits;   // once many: blockSize bits
  };

  // Blocks come in groups of 64, made when first needed, so that a player
  // far out costs a group, not every block before it.
  static constexpr std::size_t groupSize = 64;
  using Group = std::unique_ptr<Block[]>;

  bool takeBeyond(std::size_t offset);
  bool takeIntoList(std::size_t offset);

  std::size_t withLevels = 0;
  std::vector<std::uint64_t> flat;
  std::vector<Group> groups;  // by offset beyond withLevels / (blockSize * groupSize); grown as needed
  // The block whose bitmap was last used: its first player's index (none:
  // a value no index reaches within a block) and its bits.
  static constexpr std::size_t noBlock = std::size_t{1} << 62;
  std::size_t lastStart = noBlock;
  std::uint64_t* lastBits = nullptr;
};
