#pragma once

// The process's membership in the MPI job, from MPI_Init to MPI_Finalize.
//
// Only the thread that made the session calls MPI (MPI_THREAD_FUNNELED); the
// search threads never do. Errors stay fatal, MPI's default on
// MPI_COMM_WORLD: a failed call or a peer lost (a node down, a rank killed)
// makes the runtime end every rank of the job, so no rank can wait forever
// on one that is gone.
class MpiSession {
public:
    MpiSession(int& argc, char**& argv);
    ~MpiSession();
    MpiSession(const MpiSession&) = delete;
    MpiSession& operator=(const MpiSession&) = delete;

    int Rank() const noexcept { return rank_; }
    int Size() const noexcept { return size_; }

    // Ends every rank of the job at once with `status`, for a failure the
    // job cannot go on from.
    [[noreturn]] static void AbortJob(int status) noexcept;

private:
    int rank_ = 0;
    int size_ = 1;
};

// The rank that hands out the blocks, merges them and writes the file.
inline constexpr int kCoordinatorRank = 0;
