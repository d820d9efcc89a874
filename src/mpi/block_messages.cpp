#include "mpi/block_messages.h"

#include "platform/rtl/exceptions.h"

#include <mpi.h>

#include <array>
#include <climits>

namespace {

constexpr std::size_t kWordSize = 8;

void PutWord(std::vector<std::byte>& bytes, std::uint64_t word) {
    for (std::size_t i = 0; i < kWordSize; ++i) {
        bytes.push_back(static_cast<std::byte>(word >> (8 * i)));
    }
}

std::uint64_t WordAt(std::span<const std::byte> bytes, std::size_t index) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i) {
        word |= std::to_integer<std::uint64_t>(bytes[index * kWordSize + i]) << (8 * i);
    }
    return word;
}

template <std::size_t Count>
std::array<std::uint64_t, Count> Words(std::span<const std::byte> payload, const char* what) {
    if (payload.size() != Count * kWordSize) {
        throw ERangeError(std::string("a message that is no ") + what + " (" +
                          std::to_string(payload.size()) + " bytes)");
    }
    std::array<std::uint64_t, Count> words{};
    for (std::size_t i = 0; i < Count; ++i) words[i] = WordAt(payload, i);
    return words;
}

}  // namespace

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
    std::vector<std::byte> bytes;
    PutWord(bytes, number);
    return bytes;
}

std::uint64_t DecodeNumber(std::span<const std::byte> payload) {
    return Words<1>(payload, "number")[0];
}

std::vector<std::byte> EncodeAssignment(const BlockAssignment& assignment) {
    std::vector<std::byte> bytes;
    bytes.reserve(5 * kWordSize);
    PutWord(bytes, assignment.block.first);
    PutWord(bytes, assignment.block.last);
    PutWord(bytes, assignment.knownBefore.steps);
    PutWord(bytes, static_cast<std::uint64_t>(assignment.knownBefore.peak));
    PutWord(bytes, static_cast<std::uint64_t>(assignment.knownBefore.peak >> 64));
    return bytes;
}

BlockAssignment DecodeAssignment(std::span<const std::byte> payload) {
    const auto words = Words<5>(payload, "block assignment");
    if (words[0] == 0 || words[0] > words[1]) {
        throw ERangeError("an assignment of the empty block " + std::to_string(words[0]) + " .. " +
                          std::to_string(words[1]));
    }
    BlockAssignment assignment;
    assignment.block = Block{words[0], words[1]};
    assignment.knownBefore.steps = words[2];
    assignment.knownBefore.peak = (static_cast<WideValue>(words[4]) << 64) | words[3];
    return assignment;
}
