#include "contest/field_refusal.h"

#include "screen/speaker_and_keys.h"

namespace contest {

void RefuseField() { screen::Beep(440, 120); }

}  // namespace contest
