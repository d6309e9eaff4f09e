#pragma once
// The time check " GMT OK? ": shows the program's time and date and lets
// the operator correct them. A correction becomes the program's clock
// offset; the system clock is never changed.
namespace contest {

// Enter in the time field sets the time typed (seconds 0) when something
// was typed since the window opened; Enter in the date field sets the date
// shown. A time or date that does not exist (2460, 310426, letters) is
// refused with a beep and the field stays open for a correction; Esc leaves
// without changing anything more. A correction made is kept in CLOCK.DAT.
void ConfirmClock();

}  // namespace contest
