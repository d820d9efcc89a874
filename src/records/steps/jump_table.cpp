#include "records/steps/jump_table.h"

#include "records/residues/residue_paths.h"

// The a * 2^16 part stays even for the 16 steps, so r alone decides each
// parity (residue_paths.h): the jump is the map of r's path.
JumpTable::JumpTable() : jumps_(std::size_t{1} << kBits) {
    WalkResiduePaths(kBits, [this](const ResiduePath& path) {
        jumps_[path.residue] = (path.odd << kOffsetBits) | static_cast<std::uint32_t>(path.offset);
    });
}
