#pragma once
// The date and time window of Alt-F: corrects the stamps of the contact on
// the entry line when it is one already logged.
namespace contest {

// Enter in the time field stores its first four characters as the
// contact's Utc, Enter in the date field its first six as the Date; a time
// or date that does not exist is refused with a beep and the field stays
// open. A changed contact reaches the band log file before the window is
// gone. On the new, not yet logged entry line it does nothing.
void EditQsoTime();

}  // namespace contest
