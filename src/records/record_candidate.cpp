#include "records/record_candidate.h"

#include "platform/rtl/exceptions.h"

namespace {

constexpr std::size_t kWord = 8;
constexpr std::size_t kHeaderWords = 4;
constexpr std::size_t kCandidateWords = 4;

void Put(std::vector<std::byte>& bytes, std::uint64_t word) {
    for (std::size_t i = 0; i < kWord; ++i) bytes.push_back(static_cast<std::byte>(word >> (8 * i)));
}

std::uint64_t Take(std::span<const std::byte> bytes, std::size_t& at) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kWord; ++i) word |= std::uint64_t(bytes[at + i]) << (8 * i);
    at += kWord;
    return word;
}

}  // namespace

std::vector<std::byte> Serialize(const BlockCandidates& found) {
    std::vector<std::byte> bytes;
    bytes.reserve(kWord * (kHeaderWords + kCandidateWords * found.candidates.size()));
    Put(bytes, found.block.first);
    Put(bytes, found.block.last);
    Put(bytes, found.computed);
    Put(bytes, found.candidates.size());
    for (const RecordCandidate& c : found.candidates) {
        Put(bytes, c.n);
        Put(bytes, static_cast<std::uint64_t>(c.peak));
        Put(bytes, static_cast<std::uint64_t>(c.peak >> 64));
        Put(bytes, c.steps);
    }
    return bytes;
}

BlockCandidates Deserialize(std::span<const std::byte> bytes) {
    if (bytes.size() < kWord * kHeaderWords) throw ERangeError("A block's candidates cut short");
    std::size_t at = 0;
    BlockCandidates found;
    found.block.first = Take(bytes, at);
    found.block.last = Take(bytes, at);
    found.computed = Take(bytes, at);
    const std::uint64_t count = Take(bytes, at);
    if (count > (bytes.size() - at) / (kWord * kCandidateWords) ||
        bytes.size() - at != count * kWord * kCandidateWords) {
        throw ERangeError("A block's candidates of the wrong length");
    }
    found.candidates.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        RecordCandidate c{};
        c.n = Take(bytes, at);
        const std::uint64_t low = Take(bytes, at);
        const std::uint64_t high = Take(bytes, at);
        c.peak = (WideValue{high} << 64) | low;
        c.steps = Take(bytes, at);
        if (c.n < found.block.first || c.n > found.block.last) {
            throw ERangeError("A candidate outside its block");
        }
        found.candidates.push_back(c);
    }
    return found;
}
