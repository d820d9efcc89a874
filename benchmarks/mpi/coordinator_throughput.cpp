// How many blocks a second the coordinator of collatz-mpi hands out, takes
// back and merges when the blocks cost nothing to search: the ceiling of the
// job's block rate, whatever the number of ranks.
//
//   mpirun -n P coordinator_throughput [BLOCKS [IN_FLIGHT]]
//
// Rank 0 runs the real coordinator (no search threads of its own) writing a
// records file with its checkpoints in a scratch folder; every other rank
// answers each block at once with no candidates, keeping IN_FLIGHT blocks
// asked for, as that many searching ranks would.
//
// Two figures: blocks per second of the whole run, which a few answering
// ranks on a small machine bound (each costs them as much as the coordinator,
// and the coordinator naps whenever nothing is waiting), and blocks per
// second of the coordinator's own processor time, the rate one core serves
// when ranks enough keep it busy.
#include "mpi/block_messages.h"
#include "mpi/mpi_session.h"
#include "mpi/remote_ranks.h"
#include "records/engine/search_coordinator.h"
#include "records/files/records_output.h"

#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <time.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kBlockSize = 1000;

// A rank whose searches take no time.
void AnswerAtOnce(std::uint64_t inFlight) {
    SendMessage(kCoordinatorRank, kRequestTag, EncodeNumber(inFlight));
    for (;;) {
        const std::optional<Message> message = PollMessage();
        if (!message) continue;
        if (message->tag == kFinishTag || message->tag == kAbandonTag) break;
        const BlockAssignment assignment = DecodeAssignment(message->payload);
        SendMessage(kCoordinatorRank, kFoundTag, Serialize(BlockCandidates{assignment.block, {}, 0}));
        SendMessage(kCoordinatorRank, kRequestTag, EncodeNumber(1));
    }
    SendMessage(kCoordinatorRank, kDoneTag);
}

double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Coordinate(int ranks, std::uint64_t blocks, std::uint64_t inFlight) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("coordinator-throughput-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "records").string();
    {
        const std::unique_ptr<RecordsOutput> output = RecordsOutput::Open(path, false);
        // Its own search threads are none: the smallest tables will do.
        const SearchTables tables(std::uint64_t{1});
        SearchCoordinator::Setup setup;
        setup.threads = 0;
        setup.limit = blocks * kBlockSize;
        setup.blockSize = kBlockSize;
        // As many threads as keep IN_FLIGHT blocks out for each rank.
        const auto threadsPerRank = static_cast<unsigned>(std::max<std::uint64_t>(1, inFlight / 4));
        RemoteRanks remote(ranks, threadsPerRank, std::chrono::seconds(60));
        SearchCoordinator coordinator(setup, tables, *output, &remote);
        const double processorStart = ThreadProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        coordinator.Run();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        const double processor = ThreadProcessorSeconds() - processorStart;
        const auto count = static_cast<double>(blocks);
        std::printf("%d answering ranks: %llu blocks in %.3f s: %.0f blocks/s; coordinator busy "
                    "%.3f s: %.0f blocks per second of its processor time\n",
                    ranks - 1, static_cast<unsigned long long>(blocks), seconds.count(),
                    count / seconds.count(), processor, count / processor);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    MpiSession session(argc, argv);
    const std::uint64_t blocks = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000;
    const std::uint64_t inFlight = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 64;
    if (session.Size() < 2) {
        if (session.Rank() == kCoordinatorRank) std::fprintf(stderr, "needs mpirun -n 2 or more\n");
        return 2;
    }
    if (session.Rank() == kCoordinatorRank) {
        Coordinate(session.Size(), blocks, inFlight);
    } else {
        AnswerAtOnce(inFlight);
    }
    return 0;
}
