/*
 * Moves skeds between the station and the notebook in both directions. OwnNotes picks out what
 * this position may pass on, and DeliverSkeds adds what the others sent for a band. Both compare
 * notes by their text, which keeps a delivered sked from being passed on as an own note or added
 * twice.
 */
#include "shared_station/multi_op_skeds.h"

#include <string>
#include <vector>

#include "platform/notices.h"
#include "shared_station/multi_op_notices.h"

namespace core {
namespace {

// Call, locator and remarks must all be equal; a note edited in one of them is a different note.
bool SameNote(const refdata::NotebookRecord& a, const refdata::NotebookRecord& b) {
  return a.NbCall.View() == b.NbCall.View() && a.NbLoc.View() == b.NbLoc.View() &&
         a.NbRemarks.View() == b.NbRemarks.View();
}

bool InNotebook(const refdata::NotebookRecord& note) {
  for (int i = 1; i < refdata::NotebookNext; ++i) {
    if (SameNote(refdata::Notebook[static_cast<std::size_t>(i)], note)) return true;
  }
  return false;
}

}  // namespace

std::map<int, refdata::NotebookRecord> OwnNotes(const shared_station::Station& station) {
  std::vector<shared_station::StationMessage> received = station.Skeds();
  std::map<int, refdata::NotebookRecord> notes;
  for (int i = 1; i < refdata::NotebookNext; ++i) {
    const refdata::NotebookRecord& note = refdata::Notebook[static_cast<std::size_t>(i)];
    bool fromStation = false;
    for (const shared_station::StationMessage& sked : received) {
      // Each note is compared with every sked the station holds, whatever its band.
      fromStation = fromStation || SameNote(shared_station::SkedOf(sked), note);
    }
    // Keyed by notebook slot, so the numbers stay those of the notebook even where received notes
    // are left out.
    if (!fromStation) notes.emplace(i, note);
  }
  return notes;
}

void DeliverSkeds(const shared_station::Station& station, int band) {
  // Cleared before the list is read, so a sked reported after this point marks the news again.
  WaitingStationNews().skedsPending = false;
  std::vector<std::string> delivered;
  for (const shared_station::StationMessage& sked : station.Skeds()) {
    refdata::NotebookRecord note = shared_station::SkedOf(sked);
    // Notes added earlier in this loop count as present too, so equal skeds from two positions are
    // added once.
    if (shared_station::SkedBand(note) != band || InNotebook(note)) continue;
    // The slot numbered NotebookNoteLimit can still be filled; at one more the sked is refused
    // with a notice.
    if (refdata::NotebookNext > refdata::NotebookNoteLimit) {
      delivered.push_back("NOTEBOOK FULL: SKED " + note.NbCall.Str() + " FROM " + sked.position + " NOT ADDED");
      continue;
    }
    refdata::Notebook[refdata::NotebookNext++] = note;
    delivered.push_back("SKED FROM " + sked.position + ": " + note.NbCall.Str() + " " + note.NbLoc.Str() + " " +
                        note.NbRemarks.Str());
  }
  // Skips the save when the notebook did not change and nothing was refused.
  if (delivered.empty()) return;
  for (std::string& text : delivered) platform::PostNotice(std::move(text));
  // A notebook that cannot be written keeps the skeds in memory, as the
  // notebook's own keys do.
  refdata::SaveNotebookOrWarn();
}

}  // namespace core
