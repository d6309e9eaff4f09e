#include "export/operator_field.h"

#include <algorithm>

#include "screen/text_helpers.h"

namespace exports {

bool LooksLikeCall(std::string_view word) {
  auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return word.size() >= 3 && word.size() <= 14 && word.front() != '/' && word.back() != '/' &&
         std::all_of(word.begin(), word.end(), [&](char c) { return letter(c) || digit(c) || c == '/'; }) &&
         std::any_of(word.begin(), word.end(), letter) && std::any_of(word.begin(), word.end(), digit);
}

std::string OperatorField::CallsText() const {
  std::string text;
  for (const std::string& call : Calls) text += (text.empty() ? "" : " ") + call;
  return text;
}

OperatorField SplitOperatorField(std::string_view text) {
  OperatorField field;
  std::string word;
  auto endWord = [&] {
    if (word.empty()) return;
    std::string upper = screen::UpperAscii(word);
    if (LooksLikeCall(upper)) {
      field.Calls.push_back(upper);
    } else {
      if (!field.Name.empty()) field.Name += ' ';
      field.Name += word;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == ',' || c == ';') {
      endWord();
    } else {
      word += c;
    }
  }
  endWord();
  return field;
}

}  // namespace exports
