// ADIF's XML form: each <RECORD> holds one element per field
// (<CALL>OK1ABC</CALL>), application fields as <APP ...> and <USERDEF ...>.
// Only what the import needs of XML is read: elements, their text with the
// five named entities and numeric ones, comments, processing instructions
// and CDATA. A record the file ends in before its </RECORD> is a bad one.
#include <string>

#include "history/adif_record.h"
#include "history/log_readers.h"
#include "history/text_fields.h"

namespace history {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// The text of an element with its entities replaced (characters beyond
// ASCII become "?": no field the import reads holds one).
std::string DecodeText(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    char c = text.front();
    text.remove_prefix(1);
    if (c != '&') {
      decoded += c;
      continue;
    }
    auto semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon > 10) {
      decoded += '&';
      continue;
    }
    std::string_view name = text.substr(0, semicolon);
    text.remove_prefix(semicolon + 1);
    if (name == "amp") {
      decoded += '&';
    } else if (name == "lt") {
      decoded += '<';
    } else if (name == "gt") {
      decoded += '>';
    } else if (name == "quot") {
      decoded += '"';
    } else if (name == "apos") {
      decoded += '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      unsigned long code = 0;
      for (char digit : name.substr(hex ? 2 : 1)) {
        int value = digit >= '0' && digit <= '9' ? digit - '0'
                    : hex && digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                    : hex && digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                          : -1;
        if (value < 0 || code > 0x10FFFF) {
          code = '?';
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(value);
      }
      decoded += code >= 32 && code < 127 ? static_cast<char>(code) : '?';
    } else {
      decoded += '?';
    }
  }
  return decoded;
}

// The markup at position (a "<"), as far as the import cares.
struct Markup {
  enum Kind { Open, Close, Empty, Other } kind = Other;
  std::string_view name;
  std::string_view cdata;  // the text of a CDATA section
};

// Reads the markup at position and moves past it; false at a "<" that the
// file ends in before the markup closes.
bool ReadMarkup(std::string_view bytes, std::size_t& position, Markup& markup) {
  std::string_view rest = bytes.substr(position);
  markup = Markup{};
  auto skipTo = [&](std::string_view end, std::size_t from) {
    std::size_t found = rest.find(end, from);
    if (found == std::string_view::npos) return false;
    position += found + end.size();
    return true;
  };
  if (rest.substr(0, 4) == "<!--") return skipTo("-->", 4);
  if (rest.substr(0, 9) == "<![CDATA[") {
    std::size_t end = rest.find("]]>", 9);
    if (end == std::string_view::npos) return false;
    markup.cdata = rest.substr(9, end - 9);
    position += end + 3;
    return true;
  }
  if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") return skipTo(">", 2);
  bool closing = rest.substr(0, 2) == "</";
  std::size_t nameStart = closing ? 2 : 1;
  std::size_t nameEnd = nameStart;
  while (nameEnd < rest.size() && IsNameChar(rest[nameEnd])) ++nameEnd;
  std::size_t end = rest.find('>', nameEnd);
  if (end == std::string_view::npos) return false;
  markup.name = rest.substr(nameStart, nameEnd - nameStart);
  markup.kind = closing ? Markup::Close : rest[end - 1] == '/' ? Markup::Empty : Markup::Open;
  position += end + 1;
  return true;
}

}  // namespace

std::string ReadAdx(std::string_view bytes, ContactSink& sink) {
  AdifRecord record;
  bool inRecord = false;
  std::string field;  // the element open inside the record
  std::string text;
  std::size_t position = 0;
  while ((position = bytes.find('<', position)) != std::string_view::npos) {
    Markup markup;
    if (!ReadMarkup(bytes, position, markup)) break;
    if (!markup.cdata.empty() && !field.empty()) {
      text += markup.cdata;
      continue;
    }
    if (SameIgnoringCase(markup.name, "RECORD")) {
      if (markup.kind == Markup::Open) {
        if (inRecord) sink.BadLine();  // the one before never closed
        record.Clear();
        inRecord = true;
      } else if (markup.kind == Markup::Close && inRecord) {
        record.Deliver(sink);
        inRecord = false;
      }
      field.clear();
      continue;
    }
    if (!inRecord) continue;
    if (markup.kind == Markup::Open) {
      field = markup.name;
      std::size_t textEnd = bytes.find('<', position);
      text = bytes.substr(position, textEnd == std::string_view::npos ? std::string_view::npos : textEnd - position);
    } else if (markup.kind == Markup::Close && !field.empty() && SameIgnoringCase(markup.name, field)) {
      record.Take(field, DecodeText(text));
      field.clear();
    }
  }
  if (inRecord) sink.BadLine();
  return "ADX";
}

}  // namespace history
