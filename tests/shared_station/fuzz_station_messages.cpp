// A topic and a payload of any bytes (split at the first NUL): a message
// the reader accepts has exactly that topic as its own, names a position by
// a valid name, and survives NAME.STN unchanged when it is kept there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "shared_station/station_journal.h"
#include "shared_station/station_messages.h"
#include "shared_station/station_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string topic = input.substr(0, split);
  std::string payload = split == std::string::npos ? std::string() : input.substr(split + 1);
  auto message = shared_station::ReadStationMessage("TEST", topic, payload);
  if (!message) return 0;
  fuzzing::Require(shared_station::TopicOf("TEST", *message) == topic);
  fuzzing::Require(message->payload == payload);
  fuzzing::Require(shared_station::ValidPositionName(message->position));
  std::string entry = shared_station::JournalEntry(*message);
  if (!entry.empty()) {
    shared_station::JournalContents contents = shared_station::ReadJournal("TEST", entry);
    fuzzing::Require(contents.messages.size() == 1 && contents.messages[0] == *message);
  }
  return 0;
}
