// The terminal key decoder: one byte stream decodes the same fed whole and
// fed in pieces split at places drawn from the input.
//
// Input: one byte that seeds the splits, then the stream.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/terminal/input_decoder.hpp"
#include "fuzz_support.hpp"

using pc::terminal::InputDecoder;
using pc::terminal::KeyboardInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    std::vector<KeyboardInput> whole;
    InputDecoder once;
    once.feed(stream, whole);
    once.timeout(whole);

    std::vector<KeyboardInput> pieces;
    InputDecoder split;
    std::uint32_t state = data[0] * 2654435761u + 1;
    for (std::size_t at = 0; at < stream.size();) {
        state = state * 1103515245u + 12345u;
        const std::size_t length = std::min<std::size_t>(1 + (state >> 16) % 8, stream.size() - at);
        split.feed(stream.subspan(at, length), pieces);
        at += length;
    }
    split.timeout(pieces);

    if (whole != pieces) fuzz::fail("the stream decodes differently in pieces");
    if (once.pending() || split.pending()) fuzz::fail("input held back after the timeout");
    return 0;
}
