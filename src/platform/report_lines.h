#pragma once
// What a command-line run (an import, an export) tells the operator: lines
// on standard output, and a progress line that a terminal shows updated in
// place below them (elsewhere the lines alone are the progress).
#include <memory>
#include <string_view>

namespace platform {

class ReportLines {
 public:
  virtual ~ReportLines() = default;
  virtual void Line(std::string_view text) = 0;
  virtual void Progress(std::string_view text) = 0;
};

std::unique_ptr<ReportLines> StandardOutputReport();

}  // namespace platform
