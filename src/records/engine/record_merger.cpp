/*
 * Walks two increasing sequences as one, a block's candidates and the queued doubles of earlier
 * steps records, and weighs each number against the running records. Each steps record found
 * queues its own double, which may fall due in the same block or wait for a later one. Blocks must
 * therefore come without gaps, and candidates by increasing n.
 */
#include "records/engine/record_merger.h"

#include "platform/rtl/exceptions.h"
#include "records/lines/record_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

std::optional<RecordCandidate> DoubleOf(const RecordCandidate& record) {
    // Tested by halving the maximum, as doubling first could wrap.
    if (record.n > (~WideValue{0}) / 2) return std::nullopt;
    const WideValue n = 2 * record.n;
    return RecordCandidate{n, std::max(record.peak, TrajectoryPeak(n)), record.steps + 1, 1};
}

RecordMerger::RecordMerger(const ResumePoint& start, const RecordKinds& kinds)
    : kinds_(kinds),
      searchedUpTo_(start.searchedUpTo),
      records_(start.records),
      checked_(start.checked) {
    if (!kinds_.steps) return;
    // A resumed search queues again the doubles still owed for steps records set before it
    // stopped.
    for (const RecordCandidate& record : start.recentStepsRecords) {
        if (!start.OwesDoubleOf(record.n)) continue;
        if (const std::optional<RecordCandidate> twice = DoubleOf(record)) doubles_.push_back(*twice);
    }
}

void RecordMerger::Weigh(const RecordCandidate& candidate, std::string& lines) {
    for (const RecordKind kind : {RecordKind::kSteps, RecordKind::kPeak, RecordKind::kGlide}) {
        // Take is not called for a kind that is not searched, so that kind's running record stays
        // as it was.
        if (!Holds(kinds_, kind) || !records_.Take(kind, candidate)) continue;
        lines += RecordLine(kind, candidate);
        // Every later steps record is larger, so the doubles stay in order.
        if (kind != RecordKind::kSteps) continue;
        // In a block 1 .. 10 the steps record 3 queues 6, due in the same Merge; 6 sets a record
        // too and queues 12, which waits for a later block.
        if (const std::optional<RecordCandidate> twice = DoubleOf(candidate)) doubles_.push_back(*twice);
    }
}

std::string RecordMerger::Merge(const BlockCandidates& found) {
    if (found.block.first != searchedUpTo_ + 1 || found.block.last < found.block.first) {
        throw ERangeError("Block " + DecimalText(found.block.first) + " .. " +
                          DecimalText(found.block.last) + " does not follow " +
                          DecimalText(searchedUpTo_));
    }
    std::string lines;
    auto candidate = found.candidates.begin();
    const auto end = found.candidates.end();
    for (;;) {
        // Worked out anew each round, since Weigh may have queued another double within this
        // block.
        const bool doubleDue = !doubles_.empty() && doubles_.front().n <= found.block.last;
        if (candidate == end && !doubleDue) break;
        if (doubleDue && (candidate == end || doubles_.front().n <= candidate->n)) {
            // A searcher may offer the same number (2 = 2 * 1): weighed once.
            if (candidate != end && candidate->n == doubles_.front().n) ++candidate;
            // Copied before the pop, which destroys the queue's own entry.
            const RecordCandidate twice = doubles_.front();
            doubles_.pop_front();
            Weigh(twice, lines);
        } else {
            Weigh(*candidate++, lines);
        }
    }
    searchedUpTo_ = found.block.last;
    checked_.sum += found.checksum;
    return lines;
}
