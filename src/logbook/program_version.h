#pragma once
// The two versions. ProgramVersion is the logger's, as its screens, the
// printed log, the report and the ADIF header name it; those texts stay as
// they are. PackageVersion is this build's (set once, in CMakeLists.txt):
// what `zentclog --version` prints and what the EDI and Cabrillo files name
// as the program that wrote them.
#include <string_view>

#include "zentclog_version.h"

namespace core {

inline constexpr std::string_view ProgramVersion = "5.45";
inline constexpr std::string_view PackageVersion = ZENTCLOG_PACKAGE_VERSION;

}  // namespace core
