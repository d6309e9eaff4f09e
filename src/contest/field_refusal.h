#pragma once
// What the clock windows do with a time or date that does not exist.
namespace contest {

// A short low beep; the field stays open with the text as typed.
void RefuseField();

}  // namespace contest
