#pragma once
// The entry loop: the fields of the entry line one after the other, a
// contact completed, the next line, until the quit confirmation ends it.
namespace core {

[[noreturn]] void EntryLoop();

}  // namespace core
