#pragma once
// Reading the machine's screen in tests, and golden screens.
//
// A golden screen file holds 25 lines of 80 characters (the code page 437
// glyphs in UTF-8), each closed by "|", then 25 lines of one letter per
// cell naming its attribute, then a legend line such as "A=07 B=2F" that
// gives each letter's attribute in hexadecimal (letters in order of first
// appearance). UPDATE_GOLDEN=1 rewrites the files instead of comparing.
#include <string>

namespace harness {

// One screen row as UTF-8 text (80 glyphs), row counted from 1.
std::string ScreenLine(int row);
// The characters of a stretch of a row as code page bytes, from column x (1-based).
std::string ScreenBytes(int column, int row, int count);
// The attribute of one cell, 1-based.
int AttributeAt(int column, int row);
// The whole screen in the golden format.
std::string ScreenDump();
// True when the dump matches tests/golden/<name>.screen; prints a diff otherwise.
bool MatchesGolden(const std::string& name);

}  // namespace harness

#define EXPECT_SCREEN(name) EXPECT_TRUE(::harness::MatchesGolden(name)) << "golden screen " << (name)
