#include "mpi/block_messages.h"

#include "platform/rtl/exceptions.h"
#include "records/little_endian_words.h"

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
