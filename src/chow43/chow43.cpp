#include "chow43/chow43.h"

#include "chow43/run_sequence.h"
#include "splitter/split_input.h"

namespace chow {

void run_chow43(Program& program) {
  split_input(program);
  run_conversions(program);
}

void run_chow43_on(Program& program, const std::string& input_name) {
  split_input(program, input_name);
  run_conversions(program);
}

}  // namespace chow
