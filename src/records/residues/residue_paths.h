#pragma once

#include <cstdint>

// The numbers n = a * 2^k + r with a >= 1 seen through their residue r mod 2^k:
// the first k steps of x -> x / 2 (even) and x -> (3x + 1) / 2 (odd) depend on
// r alone, and after them n has become multiplier * a + offset, where the
// multiplier is 3^j for the j odd steps among the k.
struct ResidueMap {
    std::uint64_t multiplier;
    std::uint64_t offset;
    std::uint32_t residue;
    // Steps of the ordinary rule the k steps stand for: k + j.
    std::uint32_t steps;
};

// The residues are built bit by bit (the notation of README.md), those
// sharing their low t bits sharing their first t steps. Knowing r's low t bits
// r_t, n = a_t * 2^t + r_t (a_t >= 1 for every a >= 1) is 3^(j_t) * a_t + c_t
// after t steps; the next bit b of r makes a_t = 2 * a_(t+1) + b, so the value
// is 2 * 3^(j_t) * a_(t+1) + d with d = 3^(j_t) * b + c_t, whose parity decides
// the next step alone. The offset stays below 3^t (T(x) + 1 <= 3/2 * (x + 1)),
// so 64 bits hold the figures of every t <= 40.
struct ResiduePath {
    std::uint32_t residue = 0;  // r_t
    unsigned t = 0;
    std::uint64_t multiplier = 1;  // 3^j
    unsigned odd = 0;              // j
    std::uint64_t offset = 0;      // c

    // The path of the residues whose bit t is b.
    ResiduePath Extended(std::uint64_t b) const {
        ResiduePath next = *this;
        next.residue = residue | static_cast<std::uint32_t>(b << t);
        next.t = t + 1;
        const std::uint64_t d = multiplier * b + offset;
        if (d % 2 == 1) {
            next.multiplier = 3 * multiplier;
            next.odd = odd + 1;
            next.offset = (3 * d + 1) / 2;
        } else {
            next.offset = d / 2;
        }
        return next;
    }

    bool LastStepOdd(const ResiduePath& before) const { return odd != before.odd; }

    ResidueMap Map() const { return {multiplier, offset, residue, t + odd}; }
};

// Walks the paths of the residues mod 2^bits (bits <= 32), depth first:
// `carry(path, next, carried)` makes what a user carries along a path (bounds
// on the values passed, say) one bit longer; `endsAt(path)` ends the walk
// early at a path, which then stands for every residue that extends its bits;
// `visit(path, carried)` sees each path where the walk ends, a residue's whole
// path or one ended early.
template <class Carried, class Carry, class EndsAt, class Visit>
void WalkResiduePaths(unsigned bits, const ResiduePath& path, const Carried& carried, Carry& carry,
                      EndsAt& endsAt, Visit& visit) {
    if (path.t == bits || endsAt(path)) {
        visit(path, carried);
        return;
    }
    for (std::uint64_t b = 0; b < 2; ++b) {
        const ResiduePath next = path.Extended(b);
        WalkResiduePaths(bits, next, carry(path, next, carried), carry, endsAt, visit);
    }
}

// The same, carrying nothing: `visit(path)` sees each path where the walk ends.
template <class EndsAt, class Visit>
void WalkResiduePaths(unsigned bits, EndsAt endsAt, Visit visit) {
    struct Nothing {};
    auto carry = [](const ResiduePath&, const ResiduePath&, Nothing) { return Nothing{}; };
    auto visitPath = [&visit](const ResiduePath& path, Nothing) { visit(path); };
    WalkResiduePaths(bits, ResiduePath{}, Nothing{}, carry, endsAt, visitPath);
}

// Every residue's whole path: `visit(path)` sees each.
template <class Visit>
void WalkResiduePaths(unsigned bits, Visit visit) {
    WalkResiduePaths(bits, [](const ResiduePath&) { return false; }, visit);
}
