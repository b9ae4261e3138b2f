#pragma once
// The INI format in memory: lines kept as they were, found by section and
// key without regard to case, changed one line at a time, written back with
// the document's own line ends and byte-order mark.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Reads CRLF, LF and lone CR line ends and a UTF-8 byte-order mark.
  explicit IniDocument(std::string_view bytes = {});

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
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r", or empty for a last line without one
  };
  struct KeyPlace {
    std::optional<std::size_t> header;
    std::optional<std::size_t> keyLine;
    std::size_t lastContent = 0;  // last non-blank line of the section
  };
  KeyPlace Find(std::string_view section, std::string_view key) const;
  std::string LineEnd() const;

  bool bom_ = false;
  std::vector<Line> lines_;
};
