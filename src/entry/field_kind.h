#pragma once
// The kinds of entry-line fields and what sets them apart.
#include <cstdint>
#include <string>

namespace core {

enum class FieldKind { Call, Report, Serial, Locator };

struct FieldLayout {
  FieldKind kind;
  int column;   // in the log window
  int width;    // on screen
  int maxLength;
};

bool AcceptsCharacter(FieldKind kind, uint8_t character);

// Whether an editor keeps running with this result.
bool KeepsRunning(FieldKind kind, uint8_t result);

// The entry line's text of that field (of record CurrentIndex), and back.
enum class EntryFieldName { Call, Rs, Rr, Nrr, Loc };
std::string EntryFieldText(EntryFieldName field);
void SetEntryFieldText(EntryFieldName field, const std::string& text);

}  // namespace core
