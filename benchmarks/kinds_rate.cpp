// The records search of some kinds over a slice, as collatz-cli --records
// --kinds KINDS --from FIRST --known PUBLISHED_TSV runs it, with the tables'
// build and the search timed apart: prints both, the numbers per second per
// thread (every number of the slice counted) and the share of the numbers
// followed. benchmarks/compare_kinds_rates.sh alternates it over kinds and
// heights. With SIEVE_BITS and GLIDE_BITS, the steps sieve and the glide
// sieve of those sizes, for the rate of a long search over a short slice.
// usage: kinds_rate PUBLISHED_TSV KINDS FIRST COUNT [THREADS [SIEVE_BITS GLIDE_BITS]]
#include "published_slice.h"
#include "records/engine/collected_lines.h"
#include "records/engine/search_coordinator.h"
#include "records/files/known_records.h"
#include "records/lines/text_fields.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 5 || argc == 7 || argc > 8) {
        std::fprintf(stderr,
                     "usage: kinds_rate PUBLISHED_TSV KINDS FIRST COUNT [THREADS [SIEVE_BITS GLIDE_BITS]]\n");
        return 2;
    }
    const std::optional<PublishedSlice> slice = ReadPublishedSlice("kinds_rate", argv[2], argv[3], argv[4]);
    if (!slice) return 2;
    const RecordKinds& kinds = slice->kinds;
    const WideValue first = slice->first;
    const WideValue count = slice->count;
    const unsigned threads = argc >= 6 ? static_cast<unsigned>(std::atoi(argv[5])) : 1;
    const unsigned sieveBits = argc == 8 ? static_cast<unsigned>(std::atoi(argv[6])) : 0;
    const unsigned glideBits = argc == 8 ? static_cast<unsigned>(std::atoi(argv[7])) : 0;
    const WideValue limit = first + count - 1;
    const auto start = std::chrono::steady_clock::now();
    const SearchTables tables =
        sieveBits == 0 ? SearchTables(count, kinds)
                       : SearchTables(sieveBits, std::min(sieveBits + 2, SearchTables::kSmallNumbersBits),
                                      glideBits);
    const auto built = std::chrono::steady_clock::now();
    const ResumePoint known = KnownBelow(argv[1], *slice);
    CollectedLines output(known, kinds);
    SearchCoordinator::Setup setup;
    setup.limit = limit;
    setup.threads = threads;
    SearchCoordinator search(setup, tables, output);
    const auto searching = std::chrono::steady_clock::now();
    search.Run();
    const auto done = std::chrono::steady_clock::now();
    const double tableSeconds = std::chrono::duration<double>(built - start).count();
    const double searchSeconds = std::chrono::duration<double>(done - searching).count();
    const double numbers = static_cast<double>(count);
    std::printf("%s  tables %.2f s (sieves 2^%u, glides 2^%u)  search %.2f s  %.3f G/s per thread  "
                "followed %.4f  checksum %016llx\n",
                KindsText(kinds).c_str(), tableSeconds, tables.sieve.Bits(), tables.glides.Bits(), searchSeconds,
                numbers / searchSeconds / threads / 1e9, static_cast<double>(search.Followed()) / numbers,
                static_cast<unsigned long long>(search.Checked().sum));
    return 0;
}
