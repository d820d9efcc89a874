#pragma once

#include "command_line/search_request.h"
#include "records/blocks/search_tables.h"
#include "records/engine/remote_workers.h"
#include "records/engine/search_coordinator.h"
#include "records/files/records_output.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// What a search does with the file of an earlier search: refuses it unless
// told (--resume continues it, --force starts anew over it).
enum class SearchFileUse { kStartNew, kResume, kReplace };

// The output a request searches into (records_output.h): a resume that names
// no kinds takes its file's, and a slice's bar is that of the kinds searched.
// ERecordsFileRefused, the file untouched, for a new search over one that
// holds a search.
std::unique_ptr<RecordsOutput> OpenSearchOutput(const SearchRequest& request, const std::string& path,
                                                SearchFileUse use);

// True, having said so and what the search proved, when the search `output`
// continues already covers `limit`: there is nothing left to do.
bool SayIfAlreadySearched(const RecordsOutput& output, const std::string& path, WideValue limit,
                          std::FILE* messages);

// The records search as a command-line program runs it: stopped by the stop
// requests (stop_request.h), with the progress line on `messages` when
// `showProgress`, and on a stop "stopped after searching A .. B of LIMIT"
// there, said before any worker is waited for; last there, what the search
// proved of the numbers it covered, with the checksum of its work (so on a
// stop too). `setup` gives the limit, the threads and the block size.
// Returns the stop's signal, 0 when the search is complete. `deviceNumbers`,
// when given, counts the numbers the devices searched: the progress line
// then shows their share of this run's.
int RunSearch(SearchCoordinator::Setup setup, const SearchTables& tables, RecordsOutput& output,
              RemoteWorkers* remote, std::FILE* messages, bool showProgress,
              std::function<std::uint64_t()> deviceNumbers = {});
