#include "mpi/block_messages.h"

#include "mpi/little_endian_words.h"
#include "platform/rtl/exceptions.h"

#include <mpi.h>

#include <climits>

std::optional<Message> PollMessage() {
    int arrived = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &arrived, &status);
    if (!arrived) return std::nullopt;
    int length = 0;
    MPI_Get_count(&status, MPI_BYTE, &length);
    Message message{status.MPI_SOURCE, status.MPI_TAG,
                    std::vector<std::byte>(static_cast<std::size_t>(length))};
    MPI_Recv(message.payload.data(), length, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG,
             MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    return message;
}

void SendMessage(int destination, MessageTag tag, std::span<const std::byte> payload) {
    if (payload.size() > INT_MAX) throw ERangeError("a message too long for MPI");
    MPI_Send(payload.data(), static_cast<int>(payload.size()), MPI_BYTE, destination, tag,
             MPI_COMM_WORLD);
}

std::vector<std::byte> EncodeNumber(std::uint64_t number) {
    LittleEndianWriter words(1);
    words.Put(number);
    return std::move(words).Bytes();
}

std::uint64_t DecodeNumber(std::span<const std::byte> payload) {
    LittleEndianReader words(payload, "a number's message");
    const std::uint64_t number = words.Take();
    words.ExpectEnd();
    return number;
}

std::uint64_t KindsWord(const RecordKinds& kinds) {
    return (kinds.steps ? 1u : 0u) | (kinds.peak ? 2u : 0u) | (kinds.glide ? 4u : 0u);
}

RecordKinds KindsOfWord(std::uint64_t word) {
    if (word == 0 || word > 7) throw ERangeError("no kinds of records this program knows");
    return {(word & 1) != 0, (word & 2) != 0, (word & 4) != 0};
}

std::vector<std::byte> EncodeAssignment(const BlockAssignment& assignment) {
    LittleEndianWriter words(10);
    words.PutWide(assignment.block.first);
    words.PutWide(assignment.block.last);
    words.Put(assignment.knownBefore.steps);
    words.PutPeak(assignment.knownBefore.peak);
    words.Put(assignment.knownBefore.glide);
    words.Put(KindsWord(assignment.kinds));
    return std::move(words).Bytes();
}

BlockAssignment DecodeAssignment(std::span<const std::byte> payload) {
    LittleEndianReader words(payload, "a block assignment");
    BlockAssignment assignment;
    assignment.block.first = words.TakeWide();
    assignment.block.last = words.TakeWide();
    assignment.knownBefore.steps = words.Take();
    assignment.knownBefore.peak = words.TakePeak();
    assignment.knownBefore.glide = words.Take();
    assignment.kinds = KindsOfWord(words.Take());
    words.ExpectEnd();
    if (assignment.block.first == 0 || assignment.block.first > assignment.block.last) {
        throw ERangeError("an assignment of the empty block " +
                          DecimalText(assignment.block.first) + " .. " +
                          DecimalText(assignment.block.last));
    }
    return assignment;
}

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
