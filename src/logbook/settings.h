#pragma once
// Operator settings and per-contact flags of the logging core. Foreground only.
namespace core {

inline bool InstantCheckOn = false;  // list matching logged calls while typing (CHK)
inline bool AuroraMode = false;      // new entries get the aurora reports (AURORA)

// The last duplicate check found the entry line's call in the band's log;
// cleared when the call field is entered and after every completed contact.
inline bool EntryIsDupe = false;

}  // namespace core
