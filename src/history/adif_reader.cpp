// ADIF as text: <NAME:LENGTH[:TYPE]>DATA fields, each record closed by
// <EOR>, an optional header closed by <EOH>. Text between fields is no
// data. A field whose length runs past the end of the file spoils only
// the record it is in.
#include <cstdint>

#include "history/adif_record.h"
#include "history/log_readers.h"
#include "history/text_fields.h"

namespace history {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// One tag at position (at a "<"): its name and the data behind it. False
// when the "<" starts no tag; position then moves on by one.
struct Tag {
  std::string_view name;
  std::string_view data;
  bool runsPastEnd = false;
};

bool ReadTag(std::string_view bytes, std::size_t& position, Tag& tag) {
  std::size_t at = position + 1;
  std::size_t nameStart = at;
  while (at < bytes.size() && IsNameChar(bytes[at])) ++at;
  tag = Tag{bytes.substr(nameStart, at - nameStart), {}, false};
  if (tag.name.empty() || at >= bytes.size()) {
    ++position;
    return false;
  }
  uint64_t length = 0;
  if (bytes[at] == ':') {
    std::size_t digitsStart = ++at;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - digitsStart < 9) {
      length = length * 10 + static_cast<uint64_t>(bytes[at] - '0');
      ++at;
    }
    if (at == digitsStart) {
      ++position;
      return false;
    }
    if (at < bytes.size() && bytes[at] == ':') {  // the type indicator
      ++at;
      while (at < bytes.size() && IsNameChar(bytes[at])) ++at;
    }
  }
  if (at >= bytes.size() || bytes[at] != '>') {
    ++position;
    return false;
  }
  ++at;
  if (length > bytes.size() - at) {
    tag.runsPastEnd = true;
    position = bytes.size();
    return true;
  }
  tag.data = bytes.substr(at, length);
  position = at + length;
  return true;
}

// Where the records start: behind <EOH> when there is a header.
std::size_t RecordsStart(std::string_view bytes) {
  if (!bytes.empty() && bytes.front() == '<') return 0;  // no header
  std::size_t position = FindIgnoringCase(bytes, "<EOH");
  while (position != std::string_view::npos) {
    std::size_t at = position;
    Tag tag;
    if (ReadTag(bytes, at, tag) && SameIgnoringCase(tag.name, "EOH")) return at;
    position = FindIgnoringCase(bytes, "<EOH", position + 1);
  }
  return 0;
}

}  // namespace

std::string ReadAdif(std::string_view bytes, ContactSink& sink) {
  AdifRecord record;
  std::size_t position = RecordsStart(bytes);
  while ((position = bytes.find('<', position)) != std::string_view::npos) {
    Tag tag;
    if (!ReadTag(bytes, position, tag)) continue;
    if (tag.runsPastEnd) {
      record.Clear();
      sink.BadLine();
      break;
    }
    if (SameIgnoringCase(tag.name, "EOR")) {
      record.Deliver(sink);
    } else {
      record.Take(tag.name, tag.data);
    }
  }
  record.Deliver(sink);  // a last record without its <EOR>
  return "ADIF";
}

}  // namespace history
