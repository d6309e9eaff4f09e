#include "platform/report_lines.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace platform {
namespace {

constexpr std::size_t ProgressWidth = 79;  // never wraps on an 80-column terminal

class StandardOutput : public ReportLines {
 public:
  StandardOutput() : terminal_(isatty(STDOUT_FILENO) == 1) {}
  ~StandardOutput() override {
    ClearProgress();
    std::fflush(stdout);
  }

  void Line(std::string_view text) override {
    ClearProgress();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

  void Progress(std::string_view text) override {
    if (!terminal_) return;
    std::string shown = "\r" + std::string(text.substr(0, ProgressWidth)) + "\x1b[K";
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
    progressShown_ = true;
  }

 private:
  void ClearProgress() {
    if (!progressShown_) return;
    std::fputs("\r\x1b[K", stdout);
    progressShown_ = false;
  }

  bool terminal_;
  bool progressShown_ = false;
};

}  // namespace

std::unique_ptr<ReportLines> StandardOutputReport() { return std::make_unique<StandardOutput>(); }

}  // namespace platform
