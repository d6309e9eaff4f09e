#pragma once
// The two independent ADIF parsers of the tests, run over a file through
// the scripts beside this header: adif-parser-ts (lenient) and tcadif
// (strict: it refuses a whole file for one value that is not of its
// field's data type, or a record without the fields of a contact).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

// A build without the npm registry (-DZENTCLOG_ADIF_PARSERS=OFF) has no
// parsers: a test that needs them starts with this and is skipped there.
#ifdef ZENTCLOG_ADIF_PARSERS_LEFT_OUT
#define SKIP_WITHOUT_ADIF_PARSERS() GTEST_SKIP() << "built without the ADIF parsers of the npm registry"
#else
#define SKIP_WITHOUT_ADIF_PARSERS() static_cast<void>(0)
#endif

namespace exports::testing {

// What one of the checking scripts printed for a file, and how it ended.
struct Parsed {
  int exitCode = -1;
  std::string output;
};

// Runs tests/export/<script> with the parser in that folder over the file.
inline Parsed ParsedBy(const std::string& script, const std::string& parser, const std::string& path) {
  if (!std::filesystem::exists(parser + "/package.json")) {
    ADD_FAILURE() << "no ADIF parser in " << parser << ": run scripts/test, which installs it";
    return {};
  }
  const std::string command = "node '" + script + "' '" + parser + "' '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  Parsed parsed;
  char buffer[4096];
  while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) parsed.output.append(buffer, got);
  int status = pclose(pipe);
  parsed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (parsed.exitCode == 3 || parsed.exitCode == -1 || parsed.exitCode == 127) {
    ADD_FAILURE() << "node or the parser is missing: run scripts/test, which installs them\n" << parsed.output;
  }
  return parsed;
}

// "header f=v" and "record n f=v" lines as adif-parser-ts reads the file.
inline std::string ParsedByTheLenientParser(const std::string& path) {
  Parsed parsed = ParsedBy(ZENTCLOG_ADIF_CHECK, ZENTCLOG_ADIF_PARSER, path);
  if (parsed.exitCode == 2) ADD_FAILURE() << "adif-parser-ts refused the file:\n" << parsed.output;
  return parsed.output;
}

// The same as tcadif reads it: it refuses a whole file for one field whose
// value is not of the field's data type, or a record without the fields of
// a contact.
inline Parsed ParsedByTheStrictParser(const std::string& path) {
  return ParsedBy(ZENTCLOG_ADIF_STRICT_CHECK, ZENTCLOG_ADIF_STRICT_PARSER, path);
}

}  // namespace exports::testing
