#pragma once

#include "plain_figures.h"
#include "records/engine/record_merger.h"
#include "records/lines/record_line.h"
#include "records/values/plain_trajectory.h"
#include "records/values/record_candidate.h"

#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// A failed comparison shows each candidate's figures, not its bytes.
inline void PrintTo(const RecordCandidate& candidate, std::ostream* out) {
    *out << "{n " << DecimalText(candidate.n) << ", peak " << DecimalText(candidate.peak) << ", steps "
         << candidate.steps << ", glide " << candidate.glide << "}";
}

// The figures of 1 .. last, followed plainly, index n.
inline std::vector<TrajectoryFigures> PlainFiguresUpTo(std::uint64_t last) {
    std::vector<TrajectoryFigures> figures(last + 1);
    for (std::uint64_t n = 1; n <= last; ++n) figures[n] = PlainFigures(n);
    return figures;
}

// The record lines of 1 .. last as a search that visits every number finds them.
inline std::string PlainRecordLines(const std::vector<TrajectoryFigures>& figures) {
    std::string lines;
    std::uint64_t mostSteps = 0;
    TrajectoryPeak highestPeak;
    for (std::uint64_t n = 1; n < figures.size(); ++n) {
        const RecordCandidate candidate{n, figures[n].peak, figures[n].steps};
        if (n == 1 || candidate.steps > mostSteps) {
            lines += RecordLine(RecordKind::kSteps, candidate);
            mostSteps = candidate.steps;
        }
        if (candidate.peak > highestPeak) {
            lines += RecordLine(RecordKind::kPeak, candidate);
            highestPeak = candidate.peak;
        }
    }
    return lines;
}

// The steps lines of record lines: what a searcher of the steps records alone
// is weighed by, the peak records coming from the convergence searcher.
inline std::string StepsLines(const std::string& lines) {
    std::istringstream all(lines);
    std::string kept;
    for (std::string line; std::getline(all, line);) {
        if (line.starts_with("steps\t")) kept += line + "\n";
    }
    return kept;
}

// The published records up to `last`, as record lines (data/published.tsv).
inline std::string PublishedRecordLines(std::uint64_t last) {
    std::ifstream table(COLLATZ_PUBLISHED_RECORDS);
    std::string line;
    std::getline(table, line);  // the heading
    std::string lines;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string kind, n, peak, steps;
        std::getline(fields, kind, '\t');
        std::getline(fields, n, '\t');
        std::getline(fields, peak, '\t');
        std::getline(fields, steps, '\t');
        // Some published n pass 2^64; none of those is asked for.
        if (n.size() <= 19 && std::stoull(n) <= last) lines += kind + "\t" + n + "\t" + peak + "\t" + steps + "\r\n";
    }
    return lines;
}
