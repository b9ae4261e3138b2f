/*
 * Splits INI text into lines that are views into heap storage, answers lookups through an index of
 * one section, and joins the lines again for output. UTF-16 input is converted to UTF-8 on the way
 * in and back in Bytes, so everything between works on single bytes. Reads go from the typed
 * readers through ReadString, Value and Find to Index; the typed writers all end in SetValue.
 * SetValue is the one place that changes lines_ after construction, and it must keep the cached
 * index in step with it.
 */
#include "core/ini_document.h"

#include "core/integer.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";
constexpr std::string_view Crlf = "\r\n", Lf = "\n", Cr = "\r";
constexpr char32_t Replacement = 0xFFFD;

// Picks the shortest form for c. For example 0xE9 gives two bytes: 0xC0 | 3 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Takes one 16-bit unit; the caller splits anything from 0x10000 up into a surrogate pair first.
void AppendUtf16(std::string& out, char32_t unit, bool littleEndian) {
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  out += littleEndian ? low : high;
  out += littleEndian ? high : low;
}

// Unpaired surrogates and a lone last byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return littleEndian ? (b << 8 | a) : (a << 8 | b);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // The i + 3 bound makes sure both bytes of the second unit exist before it is read.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next < 0xE000) {
        // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra step of i passes over the second half.
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        i += 2;
      }
    }
    // A proper pair has been combined by now, so a value still in the surrogate range has no
    // partner.
    if (c >= 0xD800 && c < 0xE000) c = Replacement;
    AppendUtf8(out, c);
  }
  if (i < bytes.size()) AppendUtf8(out, Replacement);
  return out;
}

// Invalid UTF-8 (only possible in a value that came from an 8-bit file)
// becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view text, bool littleEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte tell the sequence length; 0 marks a byte that cannot start
    // one, such as a continuation byte.
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = Replacement;
    // A malformed sequence costs one byte only, so the bytes after it get their own chance: 0xC3
    // 0x41 becomes U+FFFD and then "A". A well-formed sequence with a forbidden value is passed
    // over whole.
    i += valid ? static_cast<std::size_t>(length) : 1;
    if (c >= 0x10000) {
      // The reverse of the pairing in Utf16ToUtf8: 0x1F600 less 0x10000 is 0xF600, which gives
      // 0xD83D and 0xDE00.
      AppendUtf16(out, 0xD800 + ((c - 0x10000) >> 10), littleEndian);
      AppendUtf16(out, 0xDC00 + ((c - 0x10000) & 0x3FF), littleEndian);
    } else {
      AppendUtf16(out, c, littleEndian);
    }
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, so the bytes of multi-byte characters stay as they are. SameName folds
// by the same rule, and the two must agree for the index to match names consistently.
std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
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
  // The first closing bracket ends the name and the rest of the line is ignored, so "[a] x" names
  // section a.
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

}  // namespace

// The views in lines_ point into storage_, which sits on the heap so that moving the document
// leaves them valid. The text must therefore be in its final place before the split starts.
IniDocument::IniDocument(std::string bytes) : storage_(std::make_unique<Storage>()) {
  std::string_view view = bytes;
  if (view.starts_with(Bom)) {
    bom_ = true;
    storage_->text = bytes.substr(Bom.size());
  } else if (view.starts_with(Utf16LEBom) || view.starts_with(Utf16BEBom)) {
    bom_ = true;
    encoding_ = view.starts_with(Utf16LEBom) ? Encoding::Utf16LE : Encoding::Utf16BE;
    storage_->text = Utf16ToUtf8(view.substr(2), encoding_ == Encoding::Utf16LE);
  } else {
    storage_->text = std::move(bytes);
  }

  // The next CR and LF are each looked for once per pass over the text (a
  // file with only one kind would otherwise be searched to its end per line).
  const std::string_view text = storage_->text;
  std::size_t start = 0, nextCr = text.find('\r'), nextLf = text.find('\n');
  lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  while (start < text.size()) {
    if (nextCr != std::string_view::npos && nextCr < start) nextCr = text.find('\r', start);
    if (nextLf != std::string_view::npos && nextLf < start) nextLf = text.find('\n', start);
    // npos is the largest size value, so the minimum is whichever line end exists, and npos only
    // when neither is left.
    const std::size_t stop = std::min(nextCr, nextLf);
    if (stop == std::string_view::npos) {
      lines_.push_back({text.substr(start), {}});
      break;
    }
    // For "a\r\nb" stop is 1 and nextLf is 2, so the pair counts as one end and the next line
    // starts at 3. Text that finishes with a line end gets no extra empty line.
    const std::string_view end = stop == nextLf ? Lf : stop + 1 == nextLf ? Crlf : Cr;
    lines_.push_back({text.substr(start, stop - start), end});
    start = stop + end.size();
  }
}

// Each line is written with its own end, so mixed line ends survive and untouched lines of a UTF-8
// or 8-bit file come back byte for byte.
std::string IniDocument::Bytes() const {
  std::size_t size = 0;
  for (const Line& line : lines_) size += line.text.size() + line.end.size();
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  if (encoding_ != Encoding::Utf8)
    return std::string(encoding_ == Encoding::Utf16LE ? Utf16LEBom : Utf16BEBom) +
           Utf8ToUtf16(text, encoding_ == Encoding::Utf16LE);
  return bom_ ? std::string(Bom) + text : text;
}

// A deque does not move its elements when it grows at the end, so views into earlier added lines
// stay valid, even for short strings held inside the string object.
std::string_view IniDocument::Keep(std::string line) {
  return storage_->added.emplace_back(std::move(line));
}

// The line end the document already uses; LF for one that has none yet.
std::string_view IniDocument::LineEnd() const {
  for (const Line& line : lines_)
    if (!line.end.empty()) return line.end;
  return Lf;
}

// Holds one section at a time: asking for another name rebuilds the index, and the returned
// reference then describes the new section. A section that was not found is remembered too, with
// header empty.
const IniDocument::SectionIndex& IniDocument::Index(std::string_view section) const {
  const std::string name = Lower(section);
  if (index_ && index_->name == name) return *index_;
  index_ = SectionIndex{name, std::nullopt, 0, {}};
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view text = lines_[i].text;
    std::optional<std::string_view> header = SectionName(text);
    if (index_->header) {
      if (header) break;  // the section ends at the next header
      if (!Trim(text).empty()) index_->lastContent = i;
      std::size_t equals = text.find('=');
      // emplace leaves an existing entry alone, which is what makes the first duplicate win. A
      // line such as ";a=1" is filed under ";a" and so is not found as a.
      if (equals != std::string_view::npos)
        index_->keys.emplace(Lower(Trim(text.substr(0, equals))), i);  // the first one counts
    } else if (header && SameName(*header, section)) {
      index_->header = i;
      index_->lastContent = i;
    }
  }
  return *index_;
}

IniDocument::KeyPlace IniDocument::Find(std::string_view section, std::string_view key) const {
  const SectionIndex& index = Index(section);
  KeyPlace place{index.header, std::nullopt, index.lastContent};
  if (auto found = index.keys.find(Lower(key)); found != index.keys.end())
    place.keyLine = found->second;
  return place;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  KeyPlace place = Find(section, key);
  if (!place.keyLine) return std::nullopt;
  const std::string_view text = lines_[*place.keyLine].text;
  // The index holds only lines with an equals sign, so find succeeds here. Later equals signs
  // belong to the value: "a=b=c" gives "b=c".
  return std::string(text.substr(text.find('=') + 1));
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view lineEnd = LineEnd();
  const std::string_view keyLine = Keep(std::string(key) + "=" + std::string(value));
  // Besides finding the place, this leaves index_ set to this section, which the insertion branch
  // below relies on.
  KeyPlace place = Find(section, key);
  if (place.keyLine) {
    // Only the text changes; the line keeps its end and its position, so the index needs no
    // update.
    lines_[*place.keyLine].text = keyLine;
  } else if (place.header) {
    Line& last = lines_[place.lastContent];
    // A last line without an end would otherwise run together with the line added after it.
    if (last.end.empty()) last.end = lineEnd;
    const std::size_t at = place.lastContent + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {keyLine, lineEnd});
    // Every key of the section lies before the new line; nothing moves.
    index_->keys.emplace(Lower(key), at);
    index_->lastContent = at;
  } else {
    // The cached index says the section does not exist, which stops being true below. Without the
    // reset, the next lookup would miss it and add the section again.
    index_.reset();
    if (!lines_.empty()) {
      if (lines_.back().end.empty()) lines_.back().end = lineEnd;
      // Puts one blank line before the new header, unless the document already finishes with a
      // blank one.
      if (!Trim(lines_.back().text).empty()) lines_.push_back({{}, lineEnd});
    }
    lines_.push_back({Keep("[" + std::string(section) + "]"), lineEnd});
    lines_.push_back({keyLine, lineEnd});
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
  // A value that ParseInteger rejects gives def, just as a missing key does.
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
