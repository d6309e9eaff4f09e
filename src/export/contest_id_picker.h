#pragma once
// The contest identifier of the Cabrillo log (and ADIF's CONTEST_ID): a
// picker of the VHF contests of the Cabrillo contest list, and a free
// entry of one token for any other (IARU-R1-VHF).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace exports {

// The VHF and microwave identifiers of the Cabrillo contest list.
inline constexpr std::array<std::string_view, 7> CabrilloVhfContests = {
    "ARRL-VHF-JAN", "ARRL-VHF-JUN", "ARRL-VHF-SEP", "ARRL-222", "ARRL-10-GHZ", "ARRL-EME", "CQ-VHF"};

// Opens the picker with the bar on current (on the free entry, holding
// current, when it is none of the list) and returns the identifier chosen:
// a listed one by Enter (its digit jumps to it), or the free entry (by
// Enter on it or by its digit 8, after which the typing goes into its
// field), edited in its field until Enter leaves one token of A-Z, 0-9,
// - / _ . there (Esc in the field goes back to the list). Esc in the list
// gives nothing.
std::optional<std::string> PickContestId(std::string_view current);

}  // namespace exports
