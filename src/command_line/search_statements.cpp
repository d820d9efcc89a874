#include "command_line/search_statements.h"

#include "command_line/grouped_digits.h"
#include "records/lines/text_fields.h"

std::string CheckedText(WideValue first, WideValue searchedUpTo, const WorkChecksum& checked) {
    const std::string covered = DecimalText(first) + " .. " + DecimalText(searchedUpTo);
    std::string text = "checked " + covered + ": every number of " + covered + " reaches 1";
    if (first > 1) text += " if every number below " + DecimalText(first) + " does";
    text += "; checksum " + HexText(checked.sum);
    if (checked.from) text += " of " + DecimalText(*checked.from) + " .. " + DecimalText(searchedUpTo);
    return text;
}

std::string SearchStoppedText(WideValue first, WideValue searchedUpTo, WideValue limit) {
    if (searchedUpTo < first)
        return "stopped before any number of " + GroupedDigits(first) + " .. " + GroupedDigits(limit) +
               " was searched";
    return "stopped after searching " + GroupedDigits(first) + " .. " + GroupedDigits(searchedUpTo) +
           " of " + GroupedDigits(limit);
}

std::string AlreadySearchedText(const std::string& path, WideValue first, WideValue searchedUpTo,
                                WideValue limit) {
    return path + ": already searched " + DecimalText(first) + " .. " + DecimalText(searchedUpTo) +
           ", which covers " + DecimalText(limit) + "; nothing to do";
}
