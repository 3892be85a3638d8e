#pragma once
// Running one converter in-process over hand-written files.

#include <string>
#include <vector>

#include "support/casing_flags_print.h"
#include "casing/casing.h"
#include "converters/converters.h"
#include "support/fake_machine.h"

namespace chow::testing {

using ConverterRoutine = void (*)(Program&);

inline constexpr std::string_view kHeader = "-Begin Recipe Export- Larderly version 0.96 Beta A";
inline constexpr std::string_view kEnd = "-End Recipe Export-";

/// An intermediate file as the splitter leaves it: the lines, then the
/// closing line of a single carriage return.
inline std::string intermediate(const std::vector<std::string>& lines) {
  return crlf(lines) + "\r\r\n";
}

/// CHOW.CFG as the configuration program writes it.
inline std::string options_file(const CasingFlags& flags) {
  return std::to_string(flags.flag1) + "\r\n" + std::to_string(flags.flag2) + "\r\n" +
         std::to_string(flags.flag3) + "\r\n";
}

/// Runs the converter as a whole program: the files it leaves open are
/// closed by the program's end. Returns the exit status.
inline int run_converter(FakeMachine& machine, ConverterRoutine converter) {
  return machine.run("CHOW43", 255, [converter](Program& program) { converter(program); });
}

/// Writes CHOW.CFG and one intermediate file, runs the converter and returns
/// the export file's bytes.
inline std::string convert(ConverterRoutine converter, const std::string& intermediate_name,
                           const std::string& export_name, const CasingFlags& flags,
                           const std::vector<std::string>& lines) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", options_file(flags));
  machine.put_file(intermediate_name, intermediate(lines));
  if (run_converter(machine, converter) != 0) return "<fatal error>";
  return machine.file(export_name);
}

}  // namespace chow::testing
