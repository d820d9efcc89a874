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

// x * m, which the caller knows to fit 128 bits.
inline wide Times(wide x, ulong m) { return Wide(mul_hi(x.lo, m) + x.hi * m, x.lo * m); }

inline wide Plus(wide x, ulong y) {
    const ulong lo = x.lo + y;
    return Wide(x.hi + (lo < y ? 1 : 0), lo);
}

inline wide MinusOne(wide x) { return Wide(x.hi - (x.lo == 0 ? 1 : 0), x.lo - 1); }

// n mod 9 without a 128-bit division: 2^64 = 7 (mod 9).
inline uint RemainderByNine(wide n) { return (uint)((n.lo % 9 + 7 * (n.hi % 9)) % 9); }

// n mod 9 in {0, 1, 3, 6, 7}: the 3^2 rule (three_squared_sieve.h).
inline bool ThreeSquaredKeeps(uint mod9) { return ((0x0CBu >> mod9) & 1u) != 0; }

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

// A followed residue: .x its offset after the sieve's k steps, .y its
// residue (low 32 bits) and its odd steps among the k (the next 8).
// A jump: .x multiplier, .y offset, .z fall multiplier, .w ordinary steps.
__kernel void FollowGlides(__global const ulong2* followed, __global const uint4* jumps,
                           __global ulong2* sums, __global ulong* handedBack,
                           __global uint* handedBackCount, ulong aLow, ulong aHigh,
                           ulong firstIndex, ulong followedCount, ulong count, uint bits,
                           uint jumpBits, ulong stepLimit, uint searchGlide, ulong glideBar,
                           uint searchPeak, ulong peakBarLow, ulong peakBarHigh,
                           ulong quotientBoundLow, ulong quotientBoundHigh) {
    const ulong stride = get_global_size(0);
    const wide firstA = Wide(aHigh, aLow);
    const wide peakBar = Wide(peakBarHigh, peakBarLow);
    const wide quotientBound = Wide(quotientBoundHigh, quotientBoundLow);
    const ulong jumpMask = (1UL << jumpBits) - 1;
    ulong checksum = 0;
    ulong kept = 0;
    for (ulong position = get_global_id(0); position < count; position += stride) {
        const ulong index = firstIndex + position;
        const ulong2 residue = followed[index % followedCount];
        const wide a = Plus(firstA, index / followedCount);
        const wide n = Plus(ShiftLeft(a, bits), residue.y & 0xFFFFFFFFUL);
        if (!ThreeSquaredKeeps(RemainderByNine(n))) continue;
        ++kept;
        const uint odd = (uint)(residue.y >> 32) & 0xFF;
        // The sieve's k steps, within the bar (the host gives only such runs).
        wide x = Plus(Times(a, kPowersOfThree[odd]), residue.x);
        ulong steps = bits + odd;
        bool carried = true;
        // Jumps while none of their values can be below n nor, for the
        // peak, above the bar: x < 2^112 keeps x * fallMultiplier and
        // n * 2^m within 128 bits.
        const wide scaledN = ShiftLeft(n, jumpBits);
        while ((x.hi >> 48) == 0 && steps <= stepLimit) {
            const uint4 jump = jumps[x.lo & jumpMask];
            const wide q = ShiftRight(x, jumpBits);
            if (searchPeak && !Below(q, quotientBound)) break;
            if (Below(Times(x, jump.z), scaledN)) break;
            x = Plus(Times(q, jump.x), jump.y);
            steps += jump.w;
        }
        // Step by step: a run of alpha odd steps takes x + 1 = 2^alpha m to
        // 3^alpha m - 1, and only the halvings after it can fall below n.
        wide runTop = Wide(0, 0);
        ulong glide = 0;
        for (;;) {
            if (steps > stepLimit) {
                carried = false;
                break;
            }
            const uint zeros = TrailingZeros(x);
            const wide oddPart = ShiftRight(x, zeros);
            if (Below(oddPart, n)) {
                glide = steps + HalvingsBelow(x, n);
                break;
            }
            steps += zeros;
            const wide next = Plus(oddPart, 1);
            const uint alpha = TrailingZeros(next);
            // Below 2^(126 - alpha) the run ends below 2^126, as 3^alpha < 4^alpha.
            if (alpha > 40 || ShiftRight(oddPart, 126 - alpha).lo != 0 ||
                ShiftRight(oddPart, 126 - alpha).hi != 0) {
                carried = false;
                break;
            }
            x = MinusOne(Times(ShiftRight(next, alpha), kPowersOfThree[alpha]));
            steps += 2 * alpha;
            if (searchPeak) runTop = Larger(runTop, x);
        }
        // The run's highest value is its last 3x + 1, twice its end.
        const bool longer = searchGlide && glide > glideBar;
        const bool higher = searchPeak && Below(peakBar, ShiftLeft(runTop, 1));
        if (!carried || longer || higher) {
            handedBack[atomic_inc(handedBackCount)] = position;
            continue;
        }
        checksum += glide;
    }
    sums[get_global_id(0)] = (ulong2)(checksum, kept);
}
