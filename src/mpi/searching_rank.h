#pragma once

#include "records/blocks/search_tables.h"
#include "records/device/device_workers.h"

// Every rank but the coordinator: asks the coordinator for blocks, searches
// them on its threads and its devices (none when `devices` is null) and
// sends back what they found, until told that no
// more come (then returns 0) or to abandon the search (then returns the exit
// status of a stop). A stop request that reaches this rank is passed on to
// the coordinator, which stops the whole job. Failures are raised; the
// caller ends the job.
int RunSearchingRank(const SearchTables& tables, unsigned threads, DeviceWorkers* devices);
