#pragma once
// Operations on the entry line's contact from its hot keys.
namespace core {

// Alt-W / Alt-F8 / F11: the new contact is wiped (reports back to their
// defaults); a logged one keeps its place and number, is marked invalid,
// scores 0 and is stored at once; the totals and the statistics panel
// follow at once.
void WipeEntry(int index);
// Alt-F3 / Alt-F4: on the new contact the operating mode changes (with the
// reports and the statistics); on a logged one only its mode and reports.
void ChangeMode(int mode);

}  // namespace core
