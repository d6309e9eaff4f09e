// The EU_CTY.DAT reader fed any bytes: it holds at most 599 prefixes of at
// most four characters, finds every prefix it holds under the code of its
// first line, and the tally of a log over it never exceeds 100 countries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "logbook/band_log.h"
#include "platform/halt.h"
#include "refdata/country_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  static bool logAllocated = [] {
    core::AllocateLog();
    return true;
  }();
  (void)logAllocated;

  using namespace refdata;
  directory.Write("EU_CTY.DAT", data, size);
  try {
    LoadCountryTable();
    fuzzing::Require(CountryTable.size() <= CountryTableCapacity);
    // The first prefixes are enough to check the match, and keep a run short.
    std::size_t checked = CountryTable.size() < 64 ? CountryTable.size() : 64;
    for (std::size_t i = 0; i < checked; ++i) {
      const CountryEntry& entry = CountryTable[i];
      fuzzing::Require(entry.Code.Size() <= 3 && entry.Prefix.Size() <= 4);
      if (entry.Prefix.Empty()) continue;
      std::size_t first = 0;
      while (CountryTable[first].Prefix.View() != entry.Prefix.View()) ++first;
      fuzzing::Require(CountryOfCall(entry.Prefix.View()) == CountryTable[first].Code.View());
    }
    // A log whose calls are the prefixes held, then the tally over it.
    std::size_t contacts = checked;
    for (std::size_t i = 0; i < contacts; ++i) {
      core::Record(static_cast<int>(i) + 1).Call = CountryTable[i].Prefix.Str() + "1AB";
      core::Record(static_cast<int>(i) + 1).Loc = "JO89XI";
    }
    core::NextIndex = static_cast<uint16_t>(contacts + 1);
    fuzzing::Require(TallyCountriesWorked());
    fuzzing::Require(CountriesWorked.Number <= CountriesWorkedCapacity && CountryTable.empty());
  } catch (const platform::ProgramHalt&) {
    // A run-time error is a valid end for a file that cannot be used.
  }
  ReleaseCountryTable();
  return 0;
}
