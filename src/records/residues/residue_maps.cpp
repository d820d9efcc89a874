#include "records/residues/residue_maps.h"

#include <algorithm>

std::vector<std::uint32_t> map_words::Over(unsigned bits) {
    std::vector<std::uint32_t> words(std::size_t{1} << bits);
    WalkResiduePaths(bits, [&words](const ResiduePath& path) {
        words[path.residue] = (path.odd << kOffsetBits) | static_cast<std::uint32_t>(path.offset);
    });
    return words;
}

ResidueMaps::ResidueMaps(unsigned bits)
    : lowBits_(std::min(bits, map_words::kLargestBits)), highBits_(bits - lowBits_),
      lowMask_((std::uint64_t{1} << lowBits_) - 1), highMask_((std::uint64_t{1} << highBits_) - 1),
      low_(map_words::Over(lowBits_)), high_(map_words::Over(highBits_)) {}
