#include "records/record_merger.h"

#include "platform/rtl/exceptions.h"

#include <array>

RecordMerger::RecordMerger(std::uint64_t searchedUpTo, RunningRecords records)
    : searchedUpTo_(searchedUpTo), records_(records) {}

std::string RecordMerger::Merge(const BlockCandidates& found) {
    if (found.block.first != searchedUpTo_ + 1 || found.block.last < found.block.first) {
        throw ERangeError("Block " + std::to_string(found.block.first) + " .. " +
                          std::to_string(found.block.last) + " does not follow " +
                          std::to_string(searchedUpTo_));
    }
    std::string lines;
    for (const RecordCandidate& candidate : found.candidates) {
        const bool steps = records_.BeatenOnSteps(candidate.steps);
        const bool peak = records_.BeatenOnPeak(candidate.peak);
        if (steps) {
            lines += RecordLine("steps", candidate);
            records_.steps = candidate.steps;
        }
        if (peak) {
            lines += RecordLine("peak", candidate);
            records_.peak = candidate.peak;
        }
    }
    searchedUpTo_ = found.block.last;
    return lines;
}

std::string RecordLine(const char* kind, const RecordCandidate& record) {
    std::array<char, 3 * kLongestWideDecimal + 16> digits;
    std::string line = kind;
    line += '\t';
    line.append(digits.data(), WriteDecimal(digits.data(), WideValue{record.n}));
    line += '\t';
    line.append(digits.data(), WriteDecimal(digits.data(), record.peak));
    line += '\t';
    line.append(digits.data(), WriteDecimal(digits.data(), WideValue{record.steps}));
    line += "\r\n";
    return line;
}
