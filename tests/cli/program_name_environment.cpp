// The in-process tests speak as collatz-cli does: its main names the
// program before anything is said, and so does this.

#include "cli/cli_options.h"
#include "command_line/program_name.h"

#include <gtest/gtest.h>

namespace {

class ProgramNameEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetProgramName(kProgramName); }
};

[[maybe_unused]] ::testing::Environment* const kProgramNameEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProgramNameEnvironment);

}  // namespace
