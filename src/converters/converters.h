#pragma once
// The seven converters of the second phase. Each reads CHOW.CFG, opens its
// intermediate file and its export file, shows its label and count on the
// converter screen and writes one export record per recipe. None closes its
// files: the run sequence closes all files after each.

#include <array>
#include <string_view>

#include "console/program.h"

namespace chow {

inline constexpr std::string_view kCompuChefExportFile = "CC2LDOUT";
inline constexpr std::string_view kMrsExportFile = "MR2LDOUT";
inline constexpr std::string_view kOtherExportFile = "OT2LDOUT";
inline constexpr std::string_view kGriddleExportFile = "GR2LDOUT";
inline constexpr std::string_view kVittlesExportFile = "VT2LDOUT";

/// The export files the conversions create anew, emptying what was there
/// (MM2LDOUT is only appended to).
inline constexpr std::array<std::string_view, 5> kExportFilesCreatedAnew = {
    kCompuChefExportFile, kMrsExportFile, kOtherExportFile, kGriddleExportFile, kVittlesExportFile};

void convert_compuchef(Program& program);
void convert_mealmaster_new(Program& program);
void convert_mealmaster_old(Program& program);
void convert_mrs(Program& program);
void convert_other(Program& program);
void convert_griddle(Program& program);
void convert_vittles(Program& program);

}  // namespace chow
