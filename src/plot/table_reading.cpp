#include "plot/table_reading.h"

#include "plot/decimal_text.h"
#include "plot/plot_errors.h"
#include "plot/tab_fields.h"

#include <string>
#include <vector>

namespace {

// Steps beyond this would no longer count one by one in a double.
constexpr std::uint64_t kMostSteps = std::uint64_t{1} << 53;

}  // namespace

void ReadTable(LineReader& reader, StepsDensity& density) {
    std::vector<std::string_view> fields;
    ReadEveryLine(reader, [&](std::string_view line) {
        SplitFields(line, fields);
        if (fields.size() != 3) {
            throw ELineRefused("not a line of a table: expected n, peak and steps separated by TAB, got " +
                               std::to_string(fields.size()) + " field(s)");
        }
        if (!IsDecimal(fields[0])) throw ELineRefused("n is not a decimal number");
        if (!IsDecimal(fields[1])) throw ELineRefused("the peak is not a decimal number");
        const std::uint64_t steps = SmallDecimal(fields[2], kMostSteps, "the steps");
        density.Add(DecimalValue(fields[0]), fields[0], steps);
    });
}
