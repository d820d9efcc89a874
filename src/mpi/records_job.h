#pragma once

#include "mpi/mpi_options.h"
#include "mpi/mpi_session.h"

// The records search as this rank's part of the job: the coordinator opens
// the output and tells every rank whether the search goes ahead; then each
// builds its tables and searches. Returns the exit status; failures are
// raised.
int RunRecordsJob(const MpiSession& session, const MpiOptions& options);
