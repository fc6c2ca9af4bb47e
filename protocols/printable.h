// Bytes of a contestant's file as they may appear in a message: judging
// systems show messages on web pages and reject control characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `bytes` with every control character, backslash, non-ASCII byte and byte
// of invalid UTF-8 written as \xHH (valid multi-byte UTF-8 is escaped too:
// messages stay plain ASCII), cut after `limit` input bytes with "..." added.
std::string printable(std::string_view bytes, std::size_t limit = 32);
