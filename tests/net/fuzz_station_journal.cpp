// NAME.STN of any bytes: every entry the reader keeps must be a message the
// broker could have sent, the whole entries are all counted, and a file made
// anew from what was kept reads back the same. Loaded by a station, what it
// holds is what the reader kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/fuzz_working_directory.h"
#include "net/broker_link.h"
#include "net/station.h"
#include "net/station_journal.h"

namespace {

class NoLink final : public net::BrokerLink {
 public:
  void Start(net::LinkCallbacks, net::LinkWill) override {}
  void Subscribe(const std::string&) override {}
  bool Publish(const std::string&, std::string_view, bool) override { return false; }
  void Stop(std::chrono::milliseconds) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  net::JournalContents contents = net::ReadJournal("TEST", bytes);
  fuzzing::Require(contents.entries == size / net::JournalEntrySize);
  fuzzing::Require(contents.cut == (size % net::JournalEntrySize != 0));
  fuzzing::Require(contents.messages.size() + contents.damaged <= contents.entries);
  std::size_t records = 0;
  for (const net::StationMessage& message : contents.messages) {
    auto again = net::ReadStationMessage("TEST", net::TopicOf("TEST", message), message.payload);
    fuzzing::Require(again && *again == message);
    records += message.kind == net::MessageKind::Record;
  }
  fuzzing::Require(net::ReadJournal("TEST", net::JournalBytes(contents.messages)).messages == contents.messages);

  directory.Write("TEST.STN", data, size);
  net::Station station("TEST", "144", std::make_unique<NoLink>(), nullptr);
  station.LoadJournal();
  std::size_t held = 0;
  for (const net::StationMessage& message : contents.messages) {
    held += message.kind == net::MessageKind::Record && message.position != "144";
  }
  fuzzing::Require(station.RemoteContactCount() == held);
  fuzzing::Require(held <= records);
  // The file as the station left it (made anew when it was damaged) holds the same.
  fuzzing::Require(net::ReadJournal("TEST", directory.Read("TEST.STN")).messages.size() == contents.messages.size());
  return 0;
}
