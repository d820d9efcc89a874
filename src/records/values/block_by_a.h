#pragma once

#include "compute/wide_value.h"
#include "records/values/block.h"

#include <algorithm>

// Calls visit(a, part) for each a from `fromA` on whose numbers
// a * 2^bits .. a * 2^bits + 2^bits - 1 the block meets, `part` the block's
// numbers among them: the sieves take a block a residue list at a time.
template <class Visit>
void ForEachA(Block block, unsigned bits, WideValue fromA, Visit visit) {
    const WideValue firstA = std::max(block.first >> bits, fromA);
    const WideValue lastA = block.last >> bits;
    const WideValue lowBits = (WideValue{1} << bits) - 1;
    for (WideValue a = firstA; a <= lastA; ++a) {
        const WideValue begin = std::max(block.first, a << bits);
        const WideValue end = std::min(block.last, (a << bits) + lowBits);
        visit(a, Block{begin, end});
    }
}
