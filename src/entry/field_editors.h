#pragma once
// The editors of the entry line's five fields. Each redraws its field,
// reads keys until its result is one it ends on (FieldResult), and leaves
// the record's field as edited. They are also where the whole keyboard of
// the logger is read: the hot keys reach their owners from here.
namespace core {

void EditCallField();    // column 8, width 14
void EditReportSentField();      // Rs, column 23, width 3
void EditReportReceivedField();  // Rr, column 32, width 3
void EditSerialField();  // Nrr, column 36, width 4
void EditLocField();     // column 41, width 6

}  // namespace core
