#pragma once
// Every thread of the program has a name (at most 15 characters), so that
// top -H, ps -L and a debugger show which is which.
#include <string_view>

namespace platform {

// Names the calling thread.
void NameThisThread(std::string_view name);

}  // namespace platform
