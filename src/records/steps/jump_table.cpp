#include "records/steps/jump_table.h"

JumpTable::JumpTable() : jumps_(map_words::Over(kBits)) {}
