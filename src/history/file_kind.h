#pragma once
// Which kind of file an import is given, told by its content whatever its
// name: REG1TEST (EDI), ADIF (.adi) and its XML form (.adx), a call-history
// file ("!!Order!!,Call,..." names its columns) or the parameter file of a
// contest of this logger. A REG1TEST file may have lines before its
// [REG1TEST] line (the mail header a contest robot archived with it: "#
// EMAIL : ...", "From: ..."), up to 100 of them.
#include <string_view>

namespace history {

enum class FileKind { Unknown, Edi, Adif, Adx, CallHistory, Contest };

FileKind KindOfFile(std::string_view bytes);

}  // namespace history
