#pragma once
// Where the screen model is shown: a terminal, standard output in batch use,
// or nowhere in tests.

#include <string>
#include <vector>

#include "terminal/screen.h"

namespace chow {

class Display {
 public:
  virtual ~Display() = default;
  /// The screen changed. A display may show it now or later, at a bounded
  /// rate; this is called on the hot path and must be cheap.
  virtual void update(const TextScreen&) {}
  /// Show the screen now (a terminal before a pause, such as a tone).
  virtual void refresh(const TextScreen&) {}
  /// The program is about to wait for a key or for the prompt's reply.
  virtual void before_input(const TextScreen&) {}
  /// The program ends; the screen is final.
  virtual void at_end(const TextScreen&) {}
};

}  // namespace chow
