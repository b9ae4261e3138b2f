#pragma once
// The INI format in memory: lines kept as they were, found by section and
// key without regard to case, changed one line at a time, written back in
// the document's own encoding, line ends and byte-order mark.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniDocument {
 public:
  // Reads CRLF, LF and lone CR line ends; a UTF-8 byte-order mark, and
  // UTF-16 (little or big endian) when its byte-order mark says so. Text
  // without a mark is taken as 8-bit, byte for byte. Any size: the lines
  // refer to one copy of the text.
  explicit IniDocument(std::string bytes = {});
  IniDocument(IniDocument&&) = default;
  IniDocument& operator=(IniDocument&&) = default;

  // The text after "=" of the first such key in the first such section,
  // exactly (blanks included); nullopt when there is none.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Replaces the key's line, or adds it after the section's last non-blank
  // line, or adds the section at the end. New lines take the document's line
  // end (LF for a document without one).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // The values as the profile functions give them: at most 2047 characters;
  // numbers by the integer rule; any non-zero number is true.
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& def) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  std::string Bytes() const;

 private:
  enum class Encoding { Utf8, Utf16LE, Utf16BE };
  struct Line {
    std::string_view text;
    std::string_view end;  // "\r\n", "\n", "\r", or empty for a last line without one
  };
  struct KeyPlace {
    std::optional<std::size_t> header;
    std::optional<std::size_t> keyLine;
    std::size_t lastContent = 0;  // last non-blank line of the section
  };
  // The text and the lines added since, at addresses that never move.
  struct Storage {
    std::string text;
    std::deque<std::string> added;
  };
  // The lines of the first section of one name, found in one pass and kept
  // up to date by SetValue, so that reading many keys of a large file does
  // not pass over it once per key.
  struct SectionIndex {
    std::string name;  // lower case
    std::optional<std::size_t> header;
    std::size_t lastContent = 0;
    std::unordered_map<std::string, std::size_t> keys;  // lower case name: first line
  };
  const SectionIndex& Index(std::string_view section) const;
  KeyPlace Find(std::string_view section, std::string_view key) const;
  std::string_view LineEnd() const;
  std::string_view Keep(std::string line);

  Encoding encoding_ = Encoding::Utf8;
  bool bom_ = false;
  std::unique_ptr<Storage> storage_;
  std::vector<Line> lines_;
  mutable std::optional<SectionIndex> index_;
};
