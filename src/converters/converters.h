#pragma once
// The seven converters of the second phase. Each reads CHOW.CFG, opens its
// intermediate file and its export file, shows its label and count on the
// converter screen and writes one export record per recipe. None closes its
// files: the run sequence closes all files after each.

#include "console/program.h"

namespace chow {


void convert_compuchef(Program& program);
void convert_mealmaster_new(Program& program);
void convert_mealmaster_old(Program& program);
void convert_mrs(Program& program);
void convert_other(Program& program);
void convert_griddle(Program& program);
void convert_vittles(Program& program);

}  // namespace chow
