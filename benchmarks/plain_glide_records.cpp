// The glide records up to LIMIT as a first reader of the definition finds
// them: every number followed one step at a time on one thread until it
// falls below itself, the lines written as collatz-cli --records --kinds
// glide writes them, and last the checksum of that work. Against the search
// itself: benchmarks/compare_glide_records.sh. usage: plain_glide_records LIMIT
#include "records/engine/record_merger.h"
#include "records/lines/record_line.h"
#include "records/lines/text_fields.h"
#include "records/values/plain_trajectory.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Steps until the trajectory of n >= 2 first falls below n; 128 bits hold
// every value of the numbers this is run on (below 2^40 they stay under 2^90).
std::uint64_t PlainGlide(WideValue n) {
    WideValue x = n;
    std::uint64_t steps = 0;
    while (x >= n) {
        x = x % 2 == 0 ? x / 2 : 3 * x + 1;
        ++steps;
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view limitText = argc == 2 ? argv[1] : "";
    const std::optional<WideValue> limit = TakeDecimal(limitText);
    if (!limit || *limit >= (WideValue{1} << 40)) {
        std::fprintf(stderr, "usage: plain_glide_records LIMIT (below 2^40)\n");
        return 2;
    }
    std::uint64_t longest = 0;
    std::uint64_t checksum = 0;
    for (WideValue n = 2; n <= *limit; ++n) {
        const std::uint64_t glide = PlainGlide(n);
        const auto mod9 = static_cast<unsigned>(n % 9);
        if (mod9 == 0 || mod9 == 1 || mod9 == 3 || mod9 == 6 || mod9 == 7) checksum += glide;
        if (glide <= longest) continue;
        longest = glide;
        const TrajectoryFigures figures = PlainTrajectory(n);
        std::fputs(RecordLine(RecordKind::kGlide, {n, figures.peak, figures.steps, glide}).c_str(), stdout);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "checksum %s\n", HexText(checksum).c_str());
    return 0;
}
