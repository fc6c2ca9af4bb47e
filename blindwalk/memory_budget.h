// The memory the maze checker may take beyond five eighths of the stored
// cells' count in bytes, for the fill's lines and for the walks' layout
// (never held at the same time): a maze file holds at least a byte per stored
// cell, the stored maze keeps three bits of each, and the promise is the
// file's size plus a few MiB.
#pragma once

#include <cstdint>

constexpr std::uint64_t memorySlackBytes = std::uint64_t{4} << 20;
