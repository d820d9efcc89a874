#include "cli/records_options.h"

void DescribeRecordsOptions(CLI::App& app, CliOptions& options) {
    CLI::Option* records = app.add_flag(
        "--records", options.records,
        "instead of the table, the records up to LIMIT: a line 'steps TAB n TAB peak TAB steps' "
        "for every n that takes more steps than all smaller numbers, 'peak TAB n TAB peak TAB "
        "steps' for every n that climbs higher; to the standard output unless -o names a file");
    app.add_flag("--resume", options.resume,
                 "with --records -o FILE: continue the search FILE holds (after a stop, or up to a "
                 "larger LIMIT), or start it when there is none")
        ->needs(records);
    app.add_option("--threads", options.threads, "with --records: threads to search on (default: one per core)")
        ->option_text("N")
        ->check(CLI::Range(1, 1024))
        ->needs(records);
    CLI::Option* output = app.get_option("--output");
    app.final_callback([&options, output] {
        if (options.records && output->count() == 0) options.output = "-";
    });
}
