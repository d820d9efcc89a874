/*
 * Turns the command line into PlotOptions, or into an exit status when the program should stop
 * there. Each picture is a subcommand of CLI11, and all of them write into one PlotOptions through
 * references while the line is parsed. Help and version requests, like mistakes, leave the parser
 * as exceptions; the first go to the output stream, the second to the error stream with a short
 * usage.
 */
#include "plot/plot_options.h"

#include "command_line/printed_text.h"
#include "plot/picture_file.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <string>
#include <vector>

namespace {

constexpr char kDescription[] =
    "Draws the pictures of the 3x+1 tool's outputs: the steps of a table, the growth of the "
    "records, the path of a number.";

constexpr char kFooter[] =
    "FILE may be gzip-compressed. Without -o the picture is a PNG beside FILE (results.txt gives\n"
    "results.png).\n"
    "\n"
    "Examples:\n"
    "  collatz-cli 10000000 && collatz-plot steps results.txt\n"
    "  collatz-cli --records -o records.txt 1000000000 && collatz-plot records records.txt -o records.svg\n"
    "  collatz-cli --path 27 -o path.txt && collatz-plot path path.txt\n"
    "\n"
    "Exit status: 0 drawn, 1 a file that could not be read or a picture that could not be\n"
    "written (no part of it is left), 2 a refused option or a FILE that is none of the tool's\n"
    "outputs, is empty or is cut short (the message names the line).";

void AddPicture(CLI::App& app, PlotOptions& options, const char* name, const char* description,
                const char* fileDescription) {
    CLI::App* picture = app.add_subcommand(name, description);
    // The shared options belong to the main app; fallthrough lets them also follow the subcommand,
    // as in "path path.txt -o path.svg".
    picture->fallthrough();
    // The subcommands share this one target, which works because exactly one of them is accepted
    // per run.
    picture->add_option("FILE", options.input, fileDescription)->required();
    // Runs only for the subcommand that was given. The name must match what Draw in plot_run.cpp
    // compares against, where any name other than records and path is drawn as steps.
    picture->callback([&options, name] { options.picture = name; });
}

void DescribeOptions(CLI::App& app, PlotOptions& options) {
    AddPicture(app, options, "steps", "steps against n as a density, with the histogram of steps beside it",
               "a table or range of collatz-cli (n TAB peak TAB steps)");
    AddPicture(app, options, "records", "each kind of record against n, peaks with the line n^2",
               "a records file of collatz-cli --records");
    AddPicture(app, options, "path", "log2 of each value of a path against the step, the peak marked",
               "a path of collatz-cli --path (one value a line)");
    app.require_subcommand(1);
    app.add_option("-o,--output", options.output, "the picture, PNG or SVG by its ending (.png, .svg)")
        ->option_text("PICTURE")
        ->check([](const std::string& name) {
            // For CLI11 an empty string means the value is accepted, and any other text is the
            // error. The check runs only when the option is given, so the empty default is never
            // refused.
            return IsPictureName(name) ? std::string() : "the picture's name must end in .png or .svg: " + name;
        });
    app.add_option("-t,--title", options.title, "the title instead of one made from what FILE holds")
        ->option_text("TEXT");
    app.add_flag("-q,--quiet", options.quiet, "no progress line on a terminal");
    app.set_version_flag("--version", std::string(kPlotProgramName) + " " COLLATZ_VERSION);
    app.footer(kFooter);
}

// "steps, records and path".
std::string PictureNames(const CLI::App& app) {
    // With a filter, CLI11 returns the subcommands defined; without one, as in RefusalText, it
    // returns those found on the command line.
    const std::vector<const CLI::App*> pictures = app.get_subcommands([](const CLI::App*) { return true; });
    std::string names;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // No separator before the first name, " and " before the last, a comma before those
        // between.
        names += (i == 0 ? "" : i + 1 == pictures.size() ? " and " : ", ") + pictures[i]->get_name();
    }
    return names;
}

// CLI11 tells a word that names no picture only as a missing subcommand;
// the user needs the word and the pictures there are.
std::string RefusalText(const CLI::App& app, const CLI::Error& error) {
    // Only when no picture was recognised can a leftover word be a misspelt one. For "pth
    // path.txt" the first leftover word not starting with a dash is pth, so that is the one named;
    // in other cases CLI11's own text stands.
    if (app.get_subcommands().empty()) {
        for (const std::string& word : app.remaining()) {
            if (!word.empty() && word.front() != '-') {
                return word + ": no such picture; the pictures are " + PictureNames(app);
            }
        }
    }
    return error.what();
}

}  // namespace

std::variant<PlotOptions, int> ParsePlotCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& errors) {
    // Declared before the app, which holds references to it, so that it outlives them.
    PlotOptions options;
    CLI::App app(kDescription, kPlotProgramName);
    DescribeOptions(app, options);
    try {
        // CLI::Success derives from CLI::Error, so its handler has to come first; otherwise --help
        // would be reported as a mistake.
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        errno = 0;  // the cause of a failure on the way, which may come before the flush
        app.exit(done, out, errors);
        return StatusAfterPrinting(out, errors, kPlotProgramName);
    } catch (const CLI::Error& error) {
        errors << kPlotProgramName << ": " << RefusalText(app, error) << "\n"
               << "usage: " << kPlotProgramName << " steps|records|path FILE [--output FILE.png|FILE.svg] "
               << "[--title TEXT] [--quiet]\n"
               << "Try '" << kPlotProgramName << " --help' for more.\n";
        return kExitUsage;
    }
    return options;
}
