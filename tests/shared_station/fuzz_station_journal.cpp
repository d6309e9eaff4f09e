// NAME.STN of any bytes: every entry the reader keeps must be a message the
// broker could have sent, the whole entries are all counted, and a file made
// anew from what was kept reads back the same. Loaded by a station, what it
// holds is what the reader kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "shared_station/broker_link.h"
#include "shared_station/station.h"
#include "shared_station/station_journal.h"

namespace {

class NoLink final : public shared_station::BrokerLink {
 public:
  void Start(shared_station::LinkCallbacks, shared_station::LinkWill) override {}
  void Subscribe(const std::string&) override {}
  bool Publish(const std::string&, std::string_view, bool) override { return false; }
  void Stop(std::chrono::milliseconds) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  shared_station::JournalContents contents = shared_station::ReadJournal("TEST", bytes);
  fuzzing::Require(contents.entries == size / shared_station::JournalEntrySize);
  fuzzing::Require(contents.cut == (size % shared_station::JournalEntrySize != 0));
  fuzzing::Require(contents.messages.size() + contents.damaged <= contents.entries);
  std::size_t records = 0;
  for (const shared_station::StationMessage& message : contents.messages) {
    auto again = shared_station::ReadStationMessage("TEST", shared_station::TopicOf("TEST", message), message.payload);
    fuzzing::Require(again && *again == message);
    records += message.kind == shared_station::MessageKind::Record;
  }
  fuzzing::Require(shared_station::ReadJournal("TEST", shared_station::JournalBytes(contents.messages)).messages == contents.messages);

  directory.Write("TEST.STN", data, size);
  shared_station::Station station("TEST", "144", std::make_unique<NoLink>(), nullptr);
  station.LoadJournal();
  std::size_t held = 0;
  for (const shared_station::StationMessage& message : contents.messages) {
    held += message.kind == shared_station::MessageKind::Record && message.position != "144";
  }
  fuzzing::Require(station.RemoteContactCount() == held);
  fuzzing::Require(held <= records);
  // The file as the station left it (made anew when it was damaged) holds the same.
  fuzzing::Require(shared_station::ReadJournal("TEST", directory.Read("TEST.STN")).messages.size() == contents.messages.size());
  return 0;
}
