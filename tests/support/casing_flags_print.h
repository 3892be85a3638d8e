#pragma once
// How test reports show casing flags: as the triple a test writes, {1, 0, 1}.

#include <ostream>

#include "casing/casing.h"

namespace chow {

// Beside CasingFlags, so that GoogleTest finds it for parameters and failed
// comparisons alike.
inline void PrintTo(const CasingFlags& flags, std::ostream* out) {
  *out << "{" << flags.flag1 << ", " << flags.flag2 << ", " << flags.flag3 << "}";
}

}  // namespace chow
