#pragma once

#include <cstdint>
#include <vector>

// The offsets met among the last residues of one number of odd steps j, for
// the join sieve (residue_sieve.cpp): residues whose paths join lie less than
// `reach` apart, so an offset met further back than that is forgotten and its
// slot reused. Open addressing on the offset; the table doubles while more
// than half of it holds offsets still in reach.
class JoinWindow {
public:
    explicit JoinWindow(std::uint64_t reach) : reach_(reach), slots_(kFirstSlots) {}

    // Whether a smaller residue in reach took this offset; if none did,
    // residue takes it. Residues come in increasing order.
    bool Joins(std::uint64_t offset, std::uint64_t residue) {
        for (std::size_t i = Home(offset);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = {offset, residue, true};
                if (++used_ * 2 > slots_.size()) Rebuild(residue);
                return false;
            }
            if (slot.offset == offset) return true;
        }
    }

private:
    struct Slot {
        std::uint64_t offset = 0;
        std::uint64_t residue = 0;
        bool used = false;
    };
    static constexpr std::size_t kFirstSlots = 64;

    std::size_t Home(std::uint64_t offset) const noexcept {
        return static_cast<std::size_t>((offset * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
    }

    // Keeps the offsets still in reach of the residues to come, those past
    // `residue`, in a table twice their count at the least.
    void Rebuild(std::uint64_t residue) {
        std::vector<Slot> old;
        old.swap(slots_);
        std::size_t live = 0;
        for (const Slot& slot : old) live += slot.used && residue - slot.residue < reach_;
        std::size_t size = kFirstSlots;
        while (size < 4 * live) size *= 2;
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& slot : old) {
            if (!slot.used || residue - slot.residue >= reach_) continue;
            std::size_t i = Home(slot.offset);
            while (slots_[i].used) i = (i + 1) & (size - 1);
            slots_[i] = slot;
            ++used_;
        }
    }

    std::uint64_t reach_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
