#include "records/record_candidate.h"

#include "platform/rtl/exceptions.h"
#include "records/little_endian_words.h"

namespace {

constexpr std::size_t kHeaderWords = 7;
// n, the count of the peak's words, a 128-bit peak's words, steps and glide.
constexpr std::size_t kCandidateWords = 7;

}  // namespace

std::vector<std::byte> Serialize(const BlockCandidates& found) {
    LittleEndianWriter words(kHeaderWords + kCandidateWords * found.candidates.size());
    words.PutWide(found.block.first);
    words.PutWide(found.block.last);
    words.Put(found.computed);
    words.Put(found.checksum);
    words.Put(found.candidates.size());
    for (const RecordCandidate& c : found.candidates) {
        words.PutWide(c.n);
        words.PutPeak(c.peak);
        words.Put(c.steps);
        words.Put(c.glide);
    }
    return std::move(words).Bytes();
}

BlockCandidates Deserialize(std::span<const std::byte> bytes) {
    LittleEndianReader words(bytes, "A block's candidates");
    BlockCandidates found;
    found.block.first = words.TakeWide();
    found.block.last = words.TakeWide();
    found.computed = words.Take();
    found.checksum = words.Take();
    const std::uint64_t count = words.Take();
    // Each candidate takes at least kCandidateWords; an absurd count is refused
    // before anything is reserved for it.
    if (count > words.WordsLeft() / kCandidateWords) {
        throw ERangeError("A block's candidates of the wrong length (" + std::to_string(count) +
                          " candidates in " + std::to_string(bytes.size()) + " bytes)");
    }
    found.candidates.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        RecordCandidate c{};
        c.n = words.TakeWide();
        c.peak = words.TakePeak();
        c.steps = words.Take();
        c.glide = words.Take();
        if (c.n < found.block.first || c.n > found.block.last) {
            throw ERangeError("A candidate outside its block");
        }
        found.candidates.push_back(c);
    }
    words.ExpectEnd();
    return found;
}
