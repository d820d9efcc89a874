#include "cli/records_options.h"

#include "command_line/device_request.h"
#include "command_line/search_request.h"

void DescribeRecordsOptions(CLI::App& app, CliOptions& options) {
    CLI::Option* records = app.add_flag(
        "--records", options.records,
        "instead of the table, the records up to LIMIT: a line 'steps TAB n TAB peak TAB steps' "
        "for every n that takes more steps than all smaller numbers, 'peak TAB n TAB peak TAB "
        "steps' for every n that climbs higher; to the standard output unless -o names a file");
    app.add_option("--known", options.knownPath,
                   "with --records --from A: every record below A of each kind searched, as a "
                   "records file of a search from 1 to A - 1 or more, the published list (kind TAB "
                   "n TAB peak TAB steps; 'published' names the steps and peak records that come "
                   "with the tool) or an OEIS b-file of A006877 or A006884 (index n; the A-number "
                   "in a comment or the name b006877.txt); the slice A .. LIMIT then gives exactly "
                   "the records there. A list that plainly lacks records below A is refused")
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
    app.add_option("--threads", options.threads,
                   "with --records: threads to search on (default: one per core); 0 with --device: "
                   "the device alone")
        ->option_text("N")
        ->check(CLI::Range(0, 1024))
        ->each([&options](const std::string&) { options.threadsGiven = true; })
        ->needs(records);
    app.add_option("--device", options.deviceText,
                   "with --records: search on OpenCL devices too, beside the threads: 'opencl' for "
                   "every device, 'opencl:N' for the Nth of --devices")
        ->option_text("DEVICE")
        ->check([](const std::string& text) {
            const auto read = ReadDeviceRequest(text);
            const auto* refusal = std::get_if<std::string>(&read);
            return refusal != nullptr ? *refusal : std::string();
        })
        ->each([&options](const std::string&) { options.deviceGiven = true; })
        ->needs(records);
    CLI::Option* output = app.get_option("--output");
    app.final_callback([&options, output] {
        if (options.records && output->count() == 0) options.output = "-";
        if (options.threadsGiven && options.threads == 0 && !options.deviceGiven)
            throw CLI::ValidationError("--threads 0", "no thread would search: it goes with --device");
    });
}
