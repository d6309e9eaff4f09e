#pragma once
// An import into the working directory of a test machine, with the lines it
// reports kept, and small files written for the tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/test_machine.h"
#include "history/import.h"
#include "platform/report_lines.h"

namespace history::testing {

class CollectedReport : public platform::ReportLines {
 public:
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void Progress(std::string_view text) override { progress.emplace_back(text); }
  std::vector<std::string> lines;
  std::vector<std::string> progress;
};

inline std::string Fixture(std::string_view name) { return std::string(ZENTCLOG_HISTORY_FIXTURES) + "/" + std::string(name); }

// A REG1TEST file of one band, its records given as "YYMMDD;HHMM;CALL;WWL".
inline std::string Edi(std::string_view band, const std::vector<std::string>& records) {
  std::string text = "[REG1TEST;1]\r\nPCall=OK2XY\r\nPBand=" + std::string(band) + "\r\n[QSORecords;" +
                     std::to_string(records.size()) + "]\r\n";
  for (const auto& record : records) {
    std::size_t wwl = record.rfind(';');
    text += record.substr(0, wwl) + ";1;59;001;59;001;" + record.substr(wwl) + ";1;;;;\r\n";
  }
  return text + "[END;OK2XY]\r\n";
}

class ImportTest : public ::testing::Test {
 protected:
  // Runs the import of these paths (names of the working directory are
  // made paths there); gives the exit code.
  int Import(const std::vector<std::string>& files, uint8_t bands = 0xFF) {
    ImportOptions options;
    for (const auto& file : files) options.files.push_back(file.find('/') == std::string::npos ? machine.PathOf(file) : file);
    options.bands = bands;
    report = CollectedReport();
    return RunImport(options, report);
  }
  // The line the report has for the file (by the end of its path), or "".
  std::string LineOf(std::string_view name) const {
    for (const auto& line : report.lines) {
      auto colon = line.find(": ");
      if (colon != std::string::npos && line.substr(0, colon).ends_with(name)) return line;
    }
    return {};
  }
  std::string Database() const { return machine.ReadFile("CALL_LOC.DAT"); }

  harness::TestMachine machine;
  CollectedReport report;
};

}  // namespace history::testing
