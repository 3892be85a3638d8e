#include "splitter/split_input.h"

#include "splitter/end_of_input.h"
#include "splitter/recognition.h"
#include "splitter/splitter_state.h"
#include "splitter/startup.h"

namespace chow {

// The two phases share nothing in memory: the state goes with this scope,
// and the conversions learn everything from the intermediate files.
void split_input(Program& program, const std::optional<std::string>& input_name) {
  SplitterState state(program);
  start_up(state, input_name);
  run_recognition_loop(state);
  end_of_input(state);
}

}  // namespace chow
