#include "player_set.h"

#include <algorithm>

void PlayerSet::reset(std::size_t count) {
  withLevels = count;
  flat.assign((count + 63) / 64, 0);
  std::vector<Group>().swap(groups);
  lastStart = noBlock;
  lastBits = nullptr;
}

// The word of the last block being set stays in a register while the
// players stay in it: players in order set each word 64 times over, and a
// store and load per player would wait on the one before. The block's start
// and bits are kept in registers too, which a store through `bits` would
// otherwise make the compiler load again for each player.
int PlayerSet::takeEach(const int* numbers, int count) {
  std::size_t start = lastStart;
  std::uint64_t* bits = lastBits;
  std::uint64_t none = 0;
  std::uint64_t* word = &none;  // where `value` goes back
  std::uint64_t value = 0;
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(numbers[2 * k] - 1);
    const std::size_t inLast = i - start;
    if (__builtin_expect(inLast < blockSize, 1)) {
      std::uint64_t* const at = bits + inLast / 64;
      if (at != word) {
        *word = value;
        word = at;
        value = *at;
      }
      const std::uint64_t bit = std::uint64_t{1} << (inLast % 64);
      if (__builtin_expect((value & bit) != 0, 0)) {
        *word = value;
        return k;
      }
      value |= bit;
      continue;
    }
    *word = value;
    word = &none;
    if (!take(numbers[2 * k] - 1)) return k;
    start = lastStart;
    bits = lastBits;
  }
  *word = value;
  return count;
}

// Out of line: players without a level are rare, and the flat test stays
// small. A block that is a bitmap is answered here without touching the
// registers that the growing of a block needs, so that a long run of such
// players pays only for the lookup.
[[gnu::noinline]] bool PlayerSet::takeBeyond(std::size_t offset) {
  const std::size_t k = offset >> blockBits;
  if (k / groupSize < groups.size()) {
    const Group& group = groups[k / groupSize];
    if (group && group[k % groupSize].bits) {
      lastStart = withLevels + k * blockSize;
      lastBits = group[k % groupSize].bits.get();
      return takeBit(lastBits, offset & (blockSize - 1));
    }
  }
  return takeIntoList(offset);
}

// A block made or still kept as a list, which may grow into a bitmap here.
[[gnu::noinline]] bool PlayerSet::takeIntoList(std::size_t offset) {
  const std::size_t k = offset >> blockBits;
  const auto low = static_cast<std::uint16_t>(offset & (blockSize - 1));
  if (k / groupSize >= groups.size()) groups.resize(k / groupSize + 1);
  Group& group = groups[k / groupSize];
  if (!group) group = std::make_unique<Block[]>(groupSize);
  Block& block = group[k % groupSize];
  const auto at = std::lower_bound(block.sorted.begin(), block.sorted.end(), low);
  if (at != block.sorted.end() && *at == low) return false;
  if (block.sorted.size() < listLimit) {
    block.sorted.insert(at, low);
    return true;
  }
  block.bits = std::make_unique<std::uint64_t[]>(blockSize / 64);
  for (const std::uint16_t member : block.sorted) block.bits[member / 64] |= std::uint64_t{1} << (member % 64);
  block.bits[low / 64] |= std::uint64_t{1} << (low % 64);
  std::vector<std::uint16_t>().swap(block.sorted);
  lastStart = withLevels + k * blockSize;
  lastBits = block.bits.get();
  return true;
}

bool PlayerSet::contains(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (i < withLevels) return (flat[i / 64] >> (i % 64) & 1) != 0;
  const std::size_t offset = i - withLevels;
  const std::size_t k = offset >> blockBits;
  if (k / groupSize >= groups.size() || !groups[k / groupSize]) return false;
  const Block& block = groups[k / groupSize][k % groupSize];
  const auto low = static_cast<std::uint16_t>(offset & (blockSize - 1));
  if (block.bits) return (block.bits[low / 64] >> (low % 64) & 1) != 0;
  return std::binary_search(block.sorted.begin(), block.sorted.end(), low);
}
