#include "core/ini_document.h"

#include "core/integer.h"

namespace {

constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// "[name]" with blanks allowed around the line and the name.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
  if (bytes.starts_with(Bom)) {
    bom_ = true;
    bytes.remove_prefix(Bom.size());
  }
  while (!bytes.empty()) {
    std::size_t stop = bytes.find_first_of("\r\n");
    if (stop == std::string_view::npos) {
      lines_.push_back({std::string(bytes), ""});
      break;
    }
    std::size_t endLength = bytes.substr(stop).starts_with("\r\n") ? 2 : 1;
    lines_.push_back(
        {std::string(bytes.substr(0, stop)), std::string(bytes.substr(stop, endLength))});
    bytes.remove_prefix(stop + endLength);
  }
}

std::string IniDocument::Bytes() const {
  std::string bytes = bom_ ? std::string(Bom) : std::string();
  for (const Line& line : lines_) bytes += line.text + line.end;
  return bytes;
}

// The line end the document already uses; LF for one that has none yet.
std::string IniDocument::LineEnd() const {
  for (const Line& line : lines_)
    if (!line.end.empty()) return line.end;
  return "\n";
}

IniDocument::KeyPlace IniDocument::Find(std::string_view section, std::string_view key) const {
  KeyPlace place;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view text = lines_[i].text;
    std::optional<std::string_view> name = SectionName(text);
    if (place.header) {
      if (name) break;  // the section ends at the next header
      if (!Trim(text).empty()) place.lastContent = i;
      std::size_t equals = text.find('=');
      if (equals != std::string_view::npos && SameName(Trim(text.substr(0, equals)), key)) {
        place.keyLine = i;
        break;
      }
    } else if (name && SameName(*name, section)) {
      place.header = i;
      place.lastContent = i;
    }
  }
  return place;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  KeyPlace place = Find(section, key);
  if (!place.keyLine) return std::nullopt;
  const std::string& text = lines_[*place.keyLine].text;
  return text.substr(text.find('=') + 1);
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string lineEnd = LineEnd();
  std::string keyLine = std::string(key) + "=" + std::string(value);
  KeyPlace place = Find(section, key);
  if (place.keyLine) {
    lines_[*place.keyLine].text = std::move(keyLine);
  } else if (place.header) {
    Line& last = lines_[place.lastContent];
    if (last.end.empty()) last.end = lineEnd;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.lastContent) + 1,
                  {std::move(keyLine), lineEnd});
  } else {
    if (!lines_.empty()) {
      if (lines_.back().end.empty()) lines_.back().end = lineEnd;
      if (!Trim(lines_.back().text).empty()) lines_.push_back({"", lineEnd});
    }
    lines_.push_back({"[" + std::string(section) + "]", lineEnd});
    lines_.push_back({std::move(keyLine), lineEnd});
  }
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    const std::string& def) const {
  // The text after "=" exactly: leading spaces are the number rule's
  // business, and a trailing blank makes a number unusable.
  std::string value = Value(section, key).value_or(def);
  if (value.size() > MaxValueLength) value.resize(MaxValueLength);
  return value;
}

std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t def) const {
  return ParseInteger(ReadString(section, key, "")).value_or(def);
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  SetValue(section, key, std::to_string(value));
}

void IniDocument::WriteBool(std::string_view section, std::string_view key, bool value) {
  SetValue(section, key, value ? "1" : "0");
}
