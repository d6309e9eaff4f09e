#pragma once
// The two pickers of the new-contest form: the category and the port that
// keys the transmitter. Each opens its window, lets the operator choose and
// closes it again.
#include <cstdint>
#include <string>

namespace contest {

// "SINGLE-OP" or "MULTI-OP"; Esc gives the single operator.
std::string PickCategory();

// The keying register of the chosen port. The bar starts on the second
// port (on the only one when there is one); Esc takes the port it started
// on. With no port at all the window says so and NoKeyingRegister comes
// back: a register that matches no port, so the keyer keys nothing.
uint16_t PickKeyingPort();
inline constexpr uint16_t NoKeyingRegister = 0;

}  // namespace contest
