#pragma once

#include "records/records_output.h"
#include "records/remote_workers.h"
#include "records/search_coordinator.h"
#include "records/search_tables.h"

#include <cstdio>

// The records search as a command-line program runs it: stopped by the stop
// requests (stop_request.h), with the progress line on `messages` when
// `showProgress`, and on a stop "stopped after searching A .. B of LIMIT"
// there, said before any worker is waited for. `setup` gives the limit,
// the threads and the block size. Returns the stop's signal, 0 when the
// search is complete.
int RunSearch(SearchCoordinator::Setup setup, const SearchTables& tables, RecordsOutput& output,
              RemoteWorkers* remote, std::FILE* messages, bool showProgress);
