// The glide sieve's followed numbers on an OpenCL device: each work-item
// takes its share of a run's numbers (every G-th, G the work-items launched,
// or a stretch of neighbours), follows them until they fall below
// themselves and sums their glides. OpenCL C has no 128-bit integer: a
// value is a pair of 64-bit words. The arguments the climb rests on are
// those of the CPU's walk (glide_walk.h, the jumps and fall points of
// glide_jump_table.cpp); a number this code cannot carry, or one that may
// beat a bar, goes back to the host, which decides it exactly.

typedef struct {
    ulong lo;
    ulong hi;
} wide;

inline wide Wide(ulong hi, ulong lo) {
    wide x;
    x.lo = lo;
    x.hi = hi;
    return x;
}

inline bool Below(wide x, wide y) { return x.hi < y.hi || (x.hi == y.hi && x.lo < y.lo); }

inline wide Larger(wide x, wide y) { return Below(x, y) ? y : x; }

// 0 <= s < 128.
inline wide ShiftRight(wide x, uint s) {
    if (s == 0) return x;
    if (s >= 64) return Wide(0, x.hi >> (s - 64));
    return Wide(x.hi >> s, (x.lo >> s) | (x.hi << (64 - s)));
}

// 0 <= s < 64.
inline wide ShiftLeft(wide x, uint s) {
    if (s == 0) return x;
    return Wide((x.hi << s) | (x.lo >> (64 - s)), x.lo << s);
}

inline uint TrailingZeros64(ulong x) { return 63 - clz(x & (0 - x)); }

// x != 0.
inline uint TrailingZeros(wide x) { return x.lo != 0 ? TrailingZeros64(x.lo) : 64 + TrailingZeros64(x.hi); }

inline uint BitWidth(wide x) { return x.hi != 0 ? 128 - clz(x.hi) : 64 - clz(x.lo); }

// The high word of x * y. A CPU's compiler (pocl's clang for x86-64 or
// ARM64) has a 128-bit product, one instruction where its mul_hi takes four
// 32-bit products; a GPU's mul_hi is its own instruction.
#if defined(__x86_64__) || defined(__aarch64__)
inline ulong MulHigh(ulong x, ulong y) { return (ulong)(((unsigned __int128)x * y) >> 64); }
#else
inline ulong MulHigh(ulong x, ulong y) { return mul_hi(x, y); }
#endif

// x * m, which the caller knows to fit 128 bits.
inline wide Times(wide x, ulong m) { return Wide(MulHigh(x.lo, m) + x.hi * m, x.lo * m); }

inline wide Plus(wide x, ulong y) {
    const ulong lo = x.lo + y;
    return Wide(x.hi + (lo < y ? 1 : 0), lo);
}

inline wide MinusOne(wide x) { return Wide(x.hi - (x.lo == 0 ? 1 : 0), x.lo - 1); }

__constant ulong kPowersOfThree[41] = {
    1UL, 3UL, 9UL, 27UL, 81UL, 243UL, 729UL, 2187UL, 6561UL, 19683UL, 59049UL, 177147UL,
    531441UL, 1594323UL, 4782969UL, 14348907UL, 43046721UL, 129140163UL, 387420489UL,
    1162261467UL, 3486784401UL, 10460353203UL, 31381059609UL, 94143178827UL,
    282429536481UL, 847288609443UL, 2541865828329UL, 7625597484987UL, 22876792454961UL,
    68630377364883UL, 205891132094649UL, 617673396283947UL, 1853020188851841UL,
    5559060566555523UL, 16677181699666569UL, 50031545098999707UL, 150094635296999121UL,
    450283905890997363UL, 1350851717672992089UL, 4052555153018976267UL,
    12157665459056928801UL};

// The halvings of x >= n until it is below n: x >> i has as many bits as n.
inline ulong HalvingsBelow(wide x, wide n) {
    const uint i = BitWidth(x) - BitWidth(n);
    return Below(ShiftRight(x, i), n) ? i : i + 1;
}

// How a number left the device.
enum Fate { kSummed, kHandedBack };

// Whether a fall point falls: x * multiplier + offset < n * 2^m
// (scaledN). A point, packed by the host: its multiplier (11 bits),
// ordinary steps (5) and offset (16). The product goes in 32-bit halves of
// x.lo, each below 2^43: a GPU's native multiply, and on a CPU the weighing
// of several points at once stays in vector registers (one 64-bit high
// product a point, as Times takes, went there and back and cost pocl's
// kernel a third of its time).
inline bool PointFalls(uint point, wide x, wide scaledN) {
    const ulong m = point & 0x7FFu;
    const ulong low = (x.lo & 0xFFFFFFFFUL) * m + (point >> 16);
    const ulong middle = (x.lo >> 32) * m + (low >> 32);
    const ulong lo = (middle << 32) | (low & 0xFFFFFFFFUL);
    const ulong hi = x.hi * m + (middle >> 32);
    return (hi < scaledN.hi) | ((hi == scaledN.hi) & (lo < scaledN.lo));
}

// The first fall point of a jump below n, as the CPU's
// GlideJumpTable::FirstFall weighs them: the ordinary steps to it, or -1
// where the jump does not fall. The first FALL_POINTS_AT_ONCE (every jump
// has that many, the missing ones never falling) are weighed at once,
// without a branch: where the first fall comes is as good as random.
__attribute__((always_inline)) inline int FirstFall(__global const uint* points, uint pointsAt, uint figures,
                                                    wide x, wide scaledN) {
    points += pointsAt;
    uint falls = 0;
    for (uint i = 0; i < FALL_POINTS_AT_ONCE; ++i) falls |= (PointFalls(points[i], x, scaledN) ? 1u : 0u) << i;
    if (falls != 0) return (int)((points[31 - clz(falls & (0u - falls))] >> 11) & 0x1Fu);
    const uint count = (figures >> 19) & 0xFFu;
    for (uint i = FALL_POINTS_AT_ONCE; i < count; ++i) {
        if (PointFalls(points[i], x, scaledN)) return (int)((points[i] >> 11) & 0x1Fu);
    }
    return -1;
}

// Follows n = a * 2^k + r from the end of the sieve's k steps (x, steps)
// until it falls below n; kSummed with its glide, or kHandedBack when it
// may beat a bar or this code cannot carry it.
__attribute__((always_inline)) inline enum Fate Follow(wide n, wide x, ulong steps, ulong stepLimit, uint searchGlide, ulong glideBar,
                        uint searchPeak, wide peakBar, wide xBound, __global const uint* jumps,
                        __global const uint* fallPoints, ulong* glide) {
    // Jumps while x is below xBound (GlideJumpTable::JumpBound: within
    // 128 bits, and for the peak within the bar). A jump whose fall
    // multiplier shows it may fall goes to its fall points, which tell
    // exactly (glide_jump_table.cpp).
    const wide scaledN = ShiftLeft(n, JUMP_BITS);
    while (Below(x, xBound) && steps <= stepLimit) {
        // Four words, each read alone: a vector read of the four, then
        // taken apart, lengthened each jump's chain of dependent steps.
        __global const uint* jump = jumps + 4 * (x.lo & ((1UL << JUMP_BITS) - 1));
        const uint figures = jump[2];
        if (Below(Times(x, figures & 0x7FFu), scaledN)) {
            const int fall = FirstFall(fallPoints, jump[3], figures, x, scaledN);
            if (fall >= 0) {
                *glide = steps + (ulong)fall;
                if (*glide > stepLimit) return kHandedBack;
                return searchGlide && *glide > glideBar ? kHandedBack : kSummed;
            }
        }
        x = Plus(Times(ShiftRight(x, JUMP_BITS), jump[0]), jump[1]);
        steps += (figures >> 11) & 0xFFu;
    }
    // Step by step: a run of alpha odd steps takes x + 1 = 2^alpha m to
    // 3^alpha m - 1, and only the halvings after it can fall below n.
    wide runTop = Wide(0, 0);
    for (;;) {
        if (steps > stepLimit) return kHandedBack;
        const uint zeros = TrailingZeros(x);
        const wide oddPart = ShiftRight(x, zeros);
        if (Below(oddPart, n)) {
            *glide = steps + HalvingsBelow(x, n);
            break;
        }
        steps += zeros;
        const wide next = Plus(oddPart, 1);
        const uint alpha = TrailingZeros(next);
        // Below 2^(126 - alpha) the run ends below 2^126, as 3^alpha < 4^alpha.
        if (alpha > 40) return kHandedBack;
        const wide above = ShiftRight(oddPart, 126 - alpha);
        if ((above.lo | above.hi) != 0) return kHandedBack;
        x = MinusOne(Times(ShiftRight(next, alpha), kPowersOfThree[alpha]));
        steps += 2 * alpha;
        if (searchPeak) runTop = Larger(runTop, x);
    }
    // The run's highest value is its last 3x + 1, twice its end.
    const bool longer = searchGlide && *glide > glideBar;
    const bool higher = searchPeak && Below(peakBar, ShiftLeft(runTop, 1));
    return longer || higher ? kHandedBack : kSummed;
}

// The segment among first .. count - 1 that holds the position: the last
// that begins at or before it. A search rather than a walk: a work-item
// that takes every G-th number may pass many short segments at once.
inline uint SegmentHolding(__global const ulong4* segments, uint first, uint count, ulong position) {
    uint low = first;
    uint high = count;
    while (high - low > 1) {
        const uint middle = (low + high) / 2;
        if (segments[middle].w <= position) low = middle; else high = middle;
    }
    return low;
}

// A run of the sieve's followed numbers: its segments in turn. A segment
// (the host's, with one past the last): .x and .y its a, .z the index of
// its first entry in the followed list, .w the run's position of that
// entry. A followed residue: .x its offset after the sieve's k steps, .y its
// residue (low 32 bits) and its odd steps among the k (the 8 above). A
// jump, four words: multiplier, offset, its fall multiplier (11 bits),
// ordinary steps (8) and fall points (8), and where its fall points begin.
// SIEVE_BITS, JUMP_BITS and FALL_POINTS_AT_ONCE are the host's build
// options; ITEMS_CONTIGUOUS makes each work-item take a stretch of
// neighbours (a CPU, where a work-item runs alone and the prefetcher streams
// its stretch) rather than every G-th (a GPU, where neighbouring lanes then
// read neighbouring entries at once).
__kernel void FollowGlides(__global const ulong2* followed, __global const uint* jumps,
                           __global const uint* fallPoints, __global const ulong4* segments,
                           uint segmentCount, __global ulong* sums, __global ulong* handedBack,
                           __global uint* handedBackCount, ulong count, ulong stepLimit,
                           uint searchGlide, ulong glideBar, uint searchPeak, ulong peakBarLow,
                           ulong peakBarHigh, ulong xBoundLow, ulong xBoundHigh) {
    const ulong items = get_global_size(0);
    const wide peakBar = Wide(peakBarHigh, peakBarLow);
    const wide xBound = Wide(xBoundHigh, xBoundLow);
#if ITEMS_CONTIGUOUS
    const ulong share = (count + items - 1) / items;
    ulong position = get_global_id(0) * share;
    const ulong end = min(count, position + share);
    const ulong stride = 1;
#else
    ulong position = get_global_id(0);
    const ulong end = count;
    const ulong stride = items;
#endif
    uint segment = SegmentHolding(segments, 0, segmentCount, position);
    ulong4 at = segments[segment];
    ulong nextStart = segments[segment + 1].w;
    wide a = Wide(at.y, at.x);
    wide base = ShiftLeft(a, SIEVE_BITS);
    ulong checksum = 0;
    for (; position < end; position += stride) {
        if (position >= nextStart) {
            segment = SegmentHolding(segments, segment + 1, segmentCount, position);
            at = segments[segment];
            nextStart = segments[segment + 1].w;
            a = Wide(at.y, at.x);
            base = ShiftLeft(a, SIEVE_BITS);
        }
        const ulong2 residue = followed[at.z + position - at.w];
        const uint odd = (uint)(residue.y >> 32) & 0xFF;
        const wide n = Plus(base, residue.y & 0xFFFFFFFFUL);
        // The sieve's k steps at once: the host gives only runs whose
        // values on them stay within the bar.
        const wide x = Plus(Times(a, kPowersOfThree[odd]), residue.x);
        ulong glide = 0;
        const enum Fate fate = Follow(n, x, SIEVE_BITS + odd, stepLimit, searchGlide, glideBar, searchPeak,
                                      peakBar, xBound, jumps, fallPoints, &glide);
        if (fate == kSummed) {
            checksum += glide;
        } else {
            handedBack[atomic_inc(handedBackCount)] = position;
        }
    }
    sums[get_global_id(0)] = checksum;
}
