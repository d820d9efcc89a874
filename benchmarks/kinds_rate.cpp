// The records search of some kinds over a slice, as collatz-cli --records
// --kinds KINDS --from FIRST --known PUBLISHED_TSV runs it, with the tables'
// build and the search timed apart: prints both, the numbers per second per
// thread (every number of the slice counted) and the share of the numbers
// followed. benchmarks/compare_kinds_rates.sh alternates it over kinds and
// heights. With SIEVE_BITS and GLIDE_BITS, the steps sieve and the glide
// sieve of those sizes, for the rate of a long search over a short slice.
// usage: kinds_rate PUBLISHED_TSV KINDS FIRST COUNT [THREADS [SIEVE_BITS GLIDE_BITS]]
#include "published_glide_bar.h"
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
    const std::optional<RecordKinds> kinds = ParseKinds(argv[2]);
    std::string_view firstText = argv[3];
    std::string_view countText = argv[4];
    const std::optional<WideValue> first = TakeDecimal(firstText);
    const std::optional<WideValue> count = TakeDecimal(countText);
    if (!kinds || !first || !count || *first < 2 || *count == 0) {
        std::fprintf(stderr, "kinds_rate: KINDS as --kinds takes them, FIRST past 1, COUNT past 0\n");
        return 2;
    }
    const unsigned threads = argc >= 6 ? static_cast<unsigned>(std::atoi(argv[5])) : 1;
    const unsigned sieveBits = argc == 8 ? static_cast<unsigned>(std::atoi(argv[6])) : 0;
    const unsigned glideBits = argc == 8 ? static_cast<unsigned>(std::atoi(argv[7])) : 0;
    const WideValue limit = *first + *count - 1;
    const auto start = std::chrono::steady_clock::now();
    const SearchTables tables =
        sieveBits == 0 ? SearchTables(*count, *kinds)
                       : SearchTables(sieveBits, std::min(sieveBits + 2, SearchTables::kSmallNumbersBits),
                                      glideBits);
    const auto built = std::chrono::steady_clock::now();
    // The published list names no glide record: its steps and peak records
    // set the bar, and the glide bar lags behind (published_glide_bar.h).
    ResumePoint known = SliceStart(argv[1], *first, {kinds->steps, kinds->peak, false});
    if (kinds->glide) known.records.glide = PublishedGlideBar(argv[1], *first);
    CollectedLines output(known, *kinds);
    SearchCoordinator::Setup setup;
    setup.limit = limit;
    setup.threads = threads;
    SearchCoordinator search(setup, tables, output);
    const auto searching = std::chrono::steady_clock::now();
    search.Run();
    const auto done = std::chrono::steady_clock::now();
    const double tableSeconds = std::chrono::duration<double>(built - start).count();
    const double searchSeconds = std::chrono::duration<double>(done - searching).count();
    const double numbers = static_cast<double>(*count);
    std::printf("%s  tables %.2f s (sieves 2^%u, glides 2^%u)  search %.2f s  %.3f G/s per thread  "
                "followed %.4f  checksum %016llx\n",
                KindsText(*kinds).c_str(), tableSeconds, tables.sieve.Bits(), tables.glides.Bits(), searchSeconds,
                numbers / searchSeconds / threads / 1e9, static_cast<double>(search.Followed()) / numbers,
                static_cast<unsigned long long>(search.Checked().sum));
    return 0;
}
