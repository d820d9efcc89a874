#include "cli/records_options.h"

#include "command_line/search_request.h"

void DescribeRecordsOptions(CLI::App& app, CliOptions& options) {
    CLI::Option* records = app.add_flag(
        "--records", options.records,
        "instead of the table, the records up to LIMIT: a line 'steps TAB n TAB peak TAB steps' "
        "for every n that takes more steps than all smaller numbers, 'peak TAB n TAB peak TAB "
        "steps' for every n that climbs higher; to the standard output unless -o names a file");
    app.add_option("--known", options.knownPath,
                   "with --records --from A: the records known below A, as a records file, the "
                   "published list (kind TAB n TAB peak TAB steps) or an OEIS b-file (index n); "
                   "the slice A .. LIMIT then gives the numbers that beat them and every smaller "
                   "number of the slice")
        ->option_text("FILE")
        ->each([&options](const std::string&) { options.knownGiven = true; })
        ->needs(records);
    app.add_option("--kinds", options.kindsText, std::string("with --records: ") + kKindsHelp)
        ->option_text("LIST")
        ->each([&options](const std::string&) { options.kindsGiven = true; })
        ->needs(records);
    app.add_flag("--resume", options.resume,
                 "with --records -o FILE: continue the search FILE holds (after a stop, or up to a "
                 "larger LIMIT), or start it when there is none")
        ->needs(records);
    app.add_flag("--force", options.force,
                 "with --records -o FILE: start a new search over the one FILE holds, which is "
                 "otherwise refused")
        ->needs(records)
        ->excludes("--resume");
    app.add_option("--threads", options.threads, "with --records: threads to search on (default: one per core)")
        ->option_text("N")
        ->check(CLI::Range(1, 1024))
        ->needs(records);
    CLI::Option* output = app.get_option("--output");
    app.final_callback([&options, output] {
        if (options.records && output->count() == 0) options.output = "-";
    });
}
