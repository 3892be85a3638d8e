#pragma once
// What the two phases of chow43 agree on: the first phase writes these files
// and lines, the second reads exactly them. Both include this header, so a
// file name or a marker line is spelled once.

#include <array>
#include <cstddef>
#include <string_view>

namespace chow {

/// The intermediate files, in the order they are created and closed.
enum class IntermediateFile { kLarderly, kCompChef, kMealMast, kMrsMast, kVittles, kOther, kGriddle, kImportMmf };
inline constexpr int kIntermediateFileCount = 8;
inline constexpr std::array<std::string_view, kIntermediateFileCount> kIntermediateFileNames = {
    "LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST", "VITTLES", "OTHER", "GRIDDLE", "IMPORT.MMF"};

constexpr std::string_view name_of(IntermediateFile file) {
  return kIntermediateFileNames[static_cast<std::size_t>(file)];
}

/// The line the first phase closes every intermediate file with: a lone
/// carriage return, so that the file ends in 13 13 10 and its reader sees two
/// more empty lines; as the converters never process a file's last line, the
/// last real end line is processed.
inline constexpr std::string_view kIntermediateClosingLine = "\r";

// The Meal-Master headers the first phase puts in place of what it found, and
// by which the converters know where a recipe begins.
inline constexpr std::string_view kImportableHeader =
    "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3";
inline constexpr std::string_view kExtractHeader614 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------";
inline constexpr std::string_view kExtractHeader615 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------";
/// A Meal-Master recipe closes with a line of this many hyphens: 77 for the
/// v6.14 extract layout, 79 for the others.
inline constexpr std::size_t kClosingHyphens614 = 77;
inline constexpr std::size_t kClosingHyphens = 79;

// The OTHER format's own marker lines: the first phase finds recipes by the
// lines beginning with them, the converter by the whole lines.
inline constexpr std::string_view kOtherStartLine = "---Start";
inline constexpr std::string_view kOtherEndLine = "---End";

/// The first line of every export record.
inline constexpr std::string_view kExportHeader = "-Begin Recipe Export- Larderly version 0.96 Beta A";
/// The last line of every export record; the first phase also puts it in
/// place of the variant end lines of recipes already in the export format.
inline constexpr std::string_view kExportEnd = "-End Recipe Export-";

// The export files, each fed by the intermediate files named in its
// converter.
inline constexpr std::string_view kCompuChefExportFile = "CC2LDOUT";
inline constexpr std::string_view kMealMasterExportFile = "MM2LDOUT";
inline constexpr std::string_view kMrsExportFile = "MR2LDOUT";
inline constexpr std::string_view kOtherExportFile = "OT2LDOUT";
inline constexpr std::string_view kGriddleExportFile = "GR2LDOUT";
inline constexpr std::string_view kVittlesExportFile = "VT2LDOUT";

/// How a conversion opens an export file: created anew, emptying what was
/// there, or appended to, so that it grows from run to run.
enum class ExportFileOpening { kCreatedAnew, kAppended };

struct ExportFile {
  std::string_view name;
  ExportFileOpening opening;
};

/// Every export file and how the conversions open it. Only MM2LDOUT grows
/// from run to run; the first phase refuses an input that a conversion
/// would empty.
inline constexpr std::array<ExportFile, 6> kExportFiles = {{
    {kCompuChefExportFile, ExportFileOpening::kCreatedAnew},
    {kMealMasterExportFile, ExportFileOpening::kAppended},
    {kMrsExportFile, ExportFileOpening::kCreatedAnew},
    {kOtherExportFile, ExportFileOpening::kCreatedAnew},
    {kGriddleExportFile, ExportFileOpening::kCreatedAnew},
    {kVittlesExportFile, ExportFileOpening::kCreatedAnew},
}};

constexpr ExportFileOpening opening_of_export_file(std::string_view name) {
  for (const ExportFile& file : kExportFiles) {
    if (file.name == name) return file.opening;
  }
  return ExportFileOpening::kCreatedAnew;
}

/// The head lines of a Meal-Master recipe as the first phase sets them and
/// the converters find them: the indentation, then the label and a blank.
struct MealMasterHeadLine {
  std::string_view indentation;
  std::string_view label;
};
/// Whether the line is that head line: the indentation, the label and a blank.
constexpr bool is_head_line(std::string_view line, const MealMasterHeadLine& head) {
  const std::size_t blank = head.indentation.size() + head.label.size();
  return line.size() > blank && line.starts_with(head.indentation) &&
         line.substr(head.indentation.size()).starts_with(head.label) && line[blank] == ' ';
}
/// The line's first character, by which a converter passes over most lines.
constexpr char first_character_of(const MealMasterHeadLine& head) {
  return head.indentation.empty() ? head.label.front() : head.indentation.front();
}
inline constexpr MealMasterHeadLine kMealMasterTitle{"     ", "Title:"};
inline constexpr MealMasterHeadLine kMealMasterCategories{"", "Categories:"};
/// The servings line is only copied; its indentation differs by layout.
inline constexpr std::string_view kMealMasterServingsLabel = "Servings:";

}  // namespace chow
