#include "chow43/check.h"

namespace chow {

int run_check(FileSystem&, const std::vector<std::string>& names, std::ostream&, std::ostream& err) {
  for (const std::string& name : names) err << "chow43: " << name << ": checking is not built yet\n";
  return 2;
}

}  // namespace chow
