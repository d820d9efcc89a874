/*
 * Initialises MPI for calls from one thread beside others, stores this process's rank and the
 * job's size, and finalizes MPI on destruction.
 */
#include "mpi/mpi_session.h"

#include "platform/rtl/exceptions.h"

#include <cstdlib>

#include <mpi.h>

MpiSession::MpiSession(int& argc, char**& argv) {
    int provided = MPI_THREAD_SINGLE;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    // MPI's thread levels are ordered, so a lower one means too little support. MPI_Finalize is
    // called here because a constructor that throws gets no destructor call.
    if (provided < MPI_THREAD_FUNNELED) {
        MPI_Finalize();
        throw Exception("this MPI library cannot be used beside the search threads "
                        "(no MPI_THREAD_FUNNELED)");
    }
    MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
    MPI_Comm_size(MPI_COMM_WORLD, &size_);
}

MpiSession::~MpiSession() {
    MPI_Finalize();
}

void MpiSession::AbortJob(int status) noexcept {
    MPI_Abort(MPI_COMM_WORLD, status);
    // MPI_Abort does not return; should a library's ever do, the process ends anyway.
    std::_Exit(status);
}
