#include "splitter/chow43.h"

#include "splitter/end_of_input.h"
#include "splitter/recognition.h"
#include "splitter/run_sequence.h"
#include "splitter/splitter_state.h"
#include "splitter/startup.h"

namespace chow {

namespace {

// The two phases share nothing in memory: the state goes with this scope,
// and the conversions learn everything from the intermediate files.
void split_input(Program& program) {
  SplitterState state(program);
  start_up(state);
  run_recognition_loop(state);
  end_of_input(state);
}

}  // namespace

void run_chow43(Program& program) {
  split_input(program);
  run_conversions(program);
}

}  // namespace chow
