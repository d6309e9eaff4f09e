#include "reports/band_score.h"

#include <unordered_set>

#include "locator/geometry.h"
#include "locator/iaru_distance.h"
#include "logbook/call_compare_key.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

constexpr std::size_t SquareLength = 4;

// The call as the files give it to the robots: no blanks, and every byte
// that is not printable ASCII (or is the field separator ";") as "?".
std::string RobotCall(std::string_view call) {
  std::string text;
  for (char c : call) {
    auto code = static_cast<unsigned char>(c);
    if (c == ' ') continue;
    text += code < 32 || code > 126 || c == ';' ? '?' : c;
  }
  return text;
}

// "nr 12": the contact's number as the log shows it, or its line when the
// number is damaged.
std::string LineName(const core::QsoRecord& record, std::size_t index) {
  std::string nr = screen::Trimmed(record.Nr.View());
  bool digits = !nr.empty() && nr.find_first_not_of("0123456789") == std::string::npos;
  return "nr " + (digits ? nr : std::to_string(index + 1));
}

}  // namespace

BandCounts& BandCounts::operator+=(const BandCounts& other) {
  Lines += other.Lines;
  Valid += other.Valid;
  Duplicates += other.Duplicates;
  NoLocator += other.NoLocator;
  Invalid += other.Invalid;
  ImpossibleStamp += other.ImpossibleStamp;
  const std::vector<std::string>& names = other.ImpossibleStampNames;
  ImpossibleStampNames.insert(ImpossibleStampNames.end(), names.begin(), names.end());
  return *this;
}

void BandCounts::NameBand(std::string_view band) {
  for (std::string& name : ImpossibleStampNames) name = std::string(band) + " " + name;
}

int BandScore::BestDxPoints() const { return BestDx ? Contacts[*BestDx].Points : 0; }

BandScore ScoreBand(std::span<const core::QsoRecord> records, std::string_view ownLocator) {
  BandScore score;
  score.Contacts.reserve(records.size());
  std::unordered_set<std::string> countedStations;
  std::unordered_set<std::string> countedSquares;
  const locator::IaruDistanceFrom distanceFrom(ownLocator);
  countedStations.reserve(records.size());
  countedSquares.reserve(records.size());

  for (std::size_t i = 0; i < records.size(); ++i) {
    const core::QsoRecord& record = records[i];
    ScoredContact contact;
    std::string station = core::CallCompareKey(screen::UpperAscii(RobotCall(record.Call)));
    std::string_view loc = record.Loc.View();
    if (!core::StampIsPossible(record)) {
      contact.Class = ContactClass::ImpossibleStamp;
      ++score.Counts.ImpossibleStamp;
      score.Counts.ImpossibleStampNames.push_back(LineName(record, i));
    } else if (record.Loc == core::InvalidLocatorMark || station.empty()) {
      contact.Class = ContactClass::Invalid;
      ++score.Counts.Invalid;
    } else if (countedStations.contains(station)) {
      contact.Class = ContactClass::Duplicate;
      ++score.Counts.Duplicates;
    } else if (!locator::IsFullLocator(loc)) {
      contact.Class = ContactClass::NoLocator;
      ++score.Counts.NoLocator;
    } else {
      contact.Class = ContactClass::Valid;
      countedStations.insert(station);
      contact.Points = distanceFrom.To(loc).value_or(0);
      contact.NewSquare = countedSquares.insert(std::string(loc.substr(0, SquareLength))).second;
      ++score.Counts.Valid;
      score.ClaimedPoints += contact.Points;
      if (contact.NewSquare) ++score.Squares;
      // The first of equally long contacts is the best one; 0 km is no DX.
      bool longer = score.BestDx ? contact.Points > score.Contacts[*score.BestDx].Points : contact.Points > 0;
      if (longer) score.BestDx = score.Contacts.size();
    }
    ++score.Counts.Lines;
    score.Contacts.push_back(contact);
  }
  return score;
}

std::string CountsText(const BandCounts& counts) {
  std::string text = "QSO lines " + std::to_string(counts.Lines) + ": valid " + std::to_string(counts.Valid) +
                     ", duplicates " + std::to_string(counts.Duplicates) + ", no full locator " +
                     std::to_string(counts.NoLocator) + ", invalid " + std::to_string(counts.Invalid);
  if (counts.ImpossibleStamp == 0) return text;
  text += ", impossible date or time " + std::to_string(counts.ImpossibleStamp) + " (left out:";
  for (std::size_t i = 0; i < counts.ImpossibleStampNames.size(); ++i) {
    text += (i == 0 ? " " : ", ") + counts.ImpossibleStampNames[i];
  }
  return text + ")";
}

std::string ClaimText(int64_t claimedPoints) {
  return "Claimed " + std::to_string(claimedPoints) +
         " by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1";
}

std::string ClaimNotice(int64_t claimedPoints) {
  return "Claimed " + std::to_string(claimedPoints) + " by IARU R1 rule";
}

}  // namespace reports
