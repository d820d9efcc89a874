#pragma once

#include "records/values/block_assignment.h"
#include "records/values/record_candidate.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The messages between the coordinator and the other ranks. Each is one MPI
// message of bytes whose tag says what it is; numbers travel as
// little-endian 64-bit words, so that any two machines agree.
//
//   rank -> coordinator   kRequestTag    count: wants that many more blocks
//   coordinator -> rank   kAssignTag     first low, first high, last low, last high, steps,
//                                        peak (its count of words, then the words), glide,
//                                        kinds (1 steps, 2 peak, 4 glide)
//   rank -> coordinator   kFoundTag      a block's candidates (Serialize)
//   coordinator -> rank   kFinishTag     no more blocks: finish those in hand
//   coordinator -> rank   kAbandonTag    the search stops: drop the blocks in hand
//   rank -> coordinator   kStoppingTag   signal: a stop request reached this rank
//   rank -> coordinator   kDoneTag       nothing in hand, the rank ends
//
// Every message but kFoundTag is a few words, under every transport's eager
// limit, so a blocking send of one returns without waiting for its receiver;
// a kFoundTag message (a few dozen candidates at most) may wait, and the
// coordinator, which sends only small ones, always receives it.
enum MessageTag : int {
    kRequestTag = 1,
    kAssignTag,
    kFoundTag,
    kFinishTag,
    kAbandonTag,
    kStoppingTag,
    kDoneTag,
};

// How long a rank's MPI thread waits for its search threads when nothing came
// in: short beside a block, long enough that looking costs the search nothing.
inline constexpr auto kMessagePollInterval = std::chrono::microseconds(500);

struct Message {
    int source = 0;
    int tag = 0;
    std::vector<std::byte> payload;
};

// The next message from any rank, if one has come; never waits.
std::optional<Message> PollMessage();
void SendMessage(int destination, MessageTag tag, std::span<const std::byte> payload = {});

// A single number as a payload (the count of kRequestTag, the signal of kStoppingTag).
std::vector<std::byte> EncodeNumber(std::uint64_t number);
std::uint64_t DecodeNumber(std::span<const std::byte> payload);

// The kinds of records as a word: 1 the steps, 2 the peak, 4 the glide;
// ERangeError for a word that names none or more.
std::uint64_t KindsWord(const RecordKinds& kinds);
RecordKinds KindsOfWord(std::uint64_t word);

// A block's candidates: little-endian 64-bit words, first and last (two
// words each, the low one first), computed, the checksum, the number of
// candidates, then per candidate n (two words), the peak
// (little_endian_words.h), steps and glide. The same on every machine.
std::vector<std::byte> Serialize(const BlockCandidates& found);
// The BlockCandidates those bytes stand for; ERangeError for bytes that are
// not such a message (short, long or inconsistent).
BlockCandidates Deserialize(std::span<const std::byte> bytes);

std::vector<std::byte> EncodeAssignment(const BlockAssignment& assignment);
// ERangeError for bytes that are no assignment.
BlockAssignment DecodeAssignment(std::span<const std::byte> payload);
