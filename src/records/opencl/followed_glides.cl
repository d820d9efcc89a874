// The glide sieve's followed numbers on an OpenCL device: each work-item
// takes every G-th number of a run (G the work-items launched), follows the
// kept ones until they fall below themselves and sums their glides. OpenCL C
// has no 128-bit integer: a value is a pair of 64-bit words. The arguments
// the climb rests on are those of the CPU's walk (glide_walk.h, the jumps of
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

// n mod 9 without a 128-bit division: 2^64 = 7 (mod 9).
inline uint RemainderByNine(wide n) { return (uint)((n.lo % 9 + 7 * (n.hi % 9)) % 9); }

// The classes r mod 9 of the residues r whose numbers a * 2^k + r the 3^2
// rule keeps (n mod 9 in {0, 1, 3, 6, 7}, three_squared_sieve.h), a bit
// each: the rule's nine bits turned by a * 2^k mod 9.
inline uint KeptClasses(wide a) {
    const uint base9 = RemainderByNine(ShiftLeft(a, SIEVE_BITS));
    return ((0x0CBu >> base9) | (0x0CBu << (9 - base9))) & 0x1FFu;
}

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

// Kept numbers a work-item gathers before it follows them: 16 on a CPU
// (8 % more numbers per CPU-second on pocl at 2^60 than none; 32 no more);
// one on a GPU, whose lanes' private arrays would take registers from the
// threads that hide its memory's latency.
#if ITEMS_CONTIGUOUS
#define kGathered 16
#else
#define kGathered 1
#endif

// How a number left the device.
enum Fate { kSummed, kHandedBack };

// Follows n = a * 2^k + r from the end of the sieve's k steps (x, steps)
// until it falls below n; kSummed with its glide, or kHandedBack when it
// may beat a bar or this code cannot carry it.
__attribute__((always_inline)) inline enum Fate Follow(wide n, wide x, ulong steps, ulong stepLimit, uint searchGlide, ulong glideBar,
                        uint searchPeak, wide peakBar, wide quotientBound, __global const uint4* jumps,
                        ulong* glide) {
    // Jumps while none of their values can be below n nor, for the peak,
    // above the bar: x < 2^112 keeps x * fallMultiplier and n * 2^m within
    // 128 bits.
    const wide scaledN = ShiftLeft(n, JUMP_BITS);
    while ((x.hi >> 48) == 0 && steps <= stepLimit) {
        const uint4 jump = jumps[x.lo & ((1UL << JUMP_BITS) - 1)];
        const wide q = ShiftRight(x, JUMP_BITS);
        if (searchPeak && !Below(q, quotientBound)) break;
        if (Below(Times(x, jump.z), scaledN)) break;
        x = Plus(Times(q, jump.x), jump.y);
        steps += jump.w;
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

// A run of the sieve's followed numbers: from the residue at firstIndex of
// the list for a = firstA, `count` in all, each a taking the whole list.
// A followed residue: .x its offset after the sieve's k steps, .y its
// residue (low 32 bits), its odd steps among the k (the next 8) and its
// class mod 9 (the 8 above). A jump: .x multiplier, .y offset, .z fall
// multiplier, .w ordinary steps. SIEVE_BITS and JUMP_BITS are the host's
// build options; ITEMS_CONTIGUOUS makes each work-item take a run of
// neighbours (a CPU, where a work-item runs alone and the prefetcher streams
// its run) rather than every G-th (a GPU, where neighbouring lanes then read
// neighbouring entries at once).
__kernel void FollowGlides(__global const ulong2* followed, __global const uint4* jumps,
                           __global ulong2* sums, __global ulong* handedBack,
                           __global uint* handedBackCount, ulong aLow, ulong aHigh,
                           ulong firstIndex, ulong followedCount, ulong count, ulong stepLimit,
                           uint searchGlide, ulong glideBar, uint searchPeak, ulong peakBarLow,
                           ulong peakBarHigh, ulong quotientBoundLow, ulong quotientBoundHigh) {
    const ulong items = get_global_size(0);
    const wide peakBar = Wide(peakBarHigh, peakBarLow);
    const wide quotientBound = Wide(quotientBoundHigh, quotientBoundLow);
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
    const ulong strideAs = stride / followedCount;
    const ulong strideEntries = stride % followedCount;
    ulong entry = (firstIndex + position) % followedCount;
    wide a = Plus(Wide(aHigh, aLow), (firstIndex + position) / followedCount);
    uint keptClasses = KeptClasses(a);
    ulong checksum = 0;
    ulong kept = 0;
    // The kept numbers are gathered before they are followed: which the 3^2
    // rule drops goes by each residue's class, as good as random, and on a
    // CPU a branch on it would be mispredicted every other time. Each is
    // written and counted only when kept.
    ulong2 gathered[kGathered];
    wide gatheredA[kGathered];
    ulong gatheredPosition[kGathered];
    while (position < end) {
        uint count = 0;
        for (; count < kGathered && position < end; position += stride) {
            const ulong2 residue = followed[entry];
            gathered[count] = residue;
            gatheredA[count] = a;
            gatheredPosition[count] = position;
            count += (keptClasses >> ((residue.y >> 40) & 0xFF)) & 1u;
            entry += strideEntries;
            ulong nextAs = strideAs;
            if (entry >= followedCount) {
                entry -= followedCount;
                ++nextAs;
            }
            if (nextAs != 0) {
                a = Plus(a, nextAs);
                keptClasses = KeptClasses(a);
            }
        }
        kept += count;
        for (uint i = 0; i < count; ++i) {
            const ulong2 residue = gathered[i];
            const wide at = gatheredA[i];
            const uint odd = (uint)(residue.y >> 32) & 0xFF;
            const wide n = Plus(ShiftLeft(at, SIEVE_BITS), residue.y & 0xFFFFFFFFUL);
            // The sieve's k steps at once: the host gives only runs whose
            // values on them stay within the bar.
            const wide x = Plus(Times(at, kPowersOfThree[odd]), residue.x);
            ulong glide = 0;
            const enum Fate fate = Follow(n, x, SIEVE_BITS + odd, stepLimit, searchGlide, glideBar, searchPeak,
                                          peakBar, quotientBound, jumps, &glide);
            if (fate == kSummed) {
                checksum += glide;
            } else {
                handedBack[atomic_inc(handedBackCount)] = gatheredPosition[i];
            }
        }
    }
    sums[get_global_id(0)] = (ulong2)(checksum, kept);
}
