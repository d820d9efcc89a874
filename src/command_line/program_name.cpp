#include "command_line/program_name.h"

namespace {

const char* programName = "collatz";

}  // namespace

void SetProgramName(const char* name) noexcept {
    programName = name;
}

const char* ProgramName() noexcept {
    return programName;
}
