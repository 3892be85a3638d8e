#pragma once
// The real platform of a program run from a shell: the terminal (or standard
// input and output in batch use), the speaker and the current directory.

#include <memory>
#include <string>

#include "terminal/display.h"
#include "files/files.h"
#include "terminal/keyboard.h"
#include "terminal/screen.h"
#include "terminal/speaker.h"

namespace chow {

class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  TextScreen screen;
  virtual Keyboard& keyboard() = 0;
  virtual Speaker& speaker() = 0;
  virtual Display& display() = 0;
  virtual FileSystem& files() = 0;
};

/// Sets up the platform for this process: a terminal on standard input is put
/// in raw mode (restored on every way out, signals included) and read for
/// keys, otherwise standard input is read as keys in batch use; a terminal on
/// standard output shows the screen, otherwise the screen is printed as text
/// at each wait for input and at the end. A terminal that cannot address the
/// cursor (TERM unset, empty or "dumb") is used as in batch use, both ways.
/// Glyphs go out in the locale's character set. `program_name` is named in
/// the notice of a terminal window smaller than the screen.
std::unique_ptr<HostPlatform> open_host_platform(const std::string& program_name);

}  // namespace chow
