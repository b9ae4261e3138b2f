// The INI format on byte buffers: what other writers produce reads as they
// meant it, and a change touches only its own line.

#include "core/ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IniDocument, ReaderTakesWhatOtherWritersProduce) {
  using namespace std::string_literals;
  struct Row {
    const char* name;
    std::string file;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"CRLF line ends", "[MainForm]\r\nk=v\r\nz=1\r\n", "v"},
      {"lone CR line ends", "[MainForm]\rk=v\rz=1\r", "v"},
      {"LF, no final line end", "[MainForm]\nk=v", "v"},
      {"byte-order mark", "\xEF\xBB\xBF[MainForm]\r\nk=v\r\n", "v"},
      {"blanks around names and =", "  [ MainForm ]  \n \t k \t= v\n", " v"},
      {"names in another case", "[mainform]\nK=v\n", "v"},
      {"first of two keys", "[MainForm]\nk=first\nk=second\n", "first"},
      {"first of two sections", "[MainForm]\nk=first\n[Other]\nk=o\n[MAINFORM]\nk=second\n",
       "first"},
      {"key only in a later equal section", "[MainForm]\na=1\n[MainForm]\nk=second\n", "-"},
      {"key in another section", "[Other]\nk=v\n[MainForm]\n", "-"},
      {"key before any section", "k=v\n[MainForm]\n", "-"},
      {"longer key and section names", "[MainForm2]\nk=v\n[MainForm]\nkk=v\n", "-"},
      {"comment", "[MainForm]\n;k=v\n", "-"},
      {"empty value", "[MainForm]\nk=\n", ""},
      {"= in the value", "[MainForm]\nk=a=b\n", "a=b"},
      {"NUL bytes in the value", "[MainForm]\nk=1\0\0\n"s, "1\0\0"s},
      {"NUL bytes only", std::string(5000, '\0'), "-"},
      {"empty file", "", "-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IniDocument(row.file).ReadString("MainForm", "k", "-"), row.expected);
  }
}

// Each write keeps every other line as it was and the file's own line ends:
// a key is replaced where it stands, a new key goes after the section's
// last entry, a new section at the end.
TEST(IniDocument, WriteKeepsOtherLinesAndLineEnds) {
  const std::string before =
      "; comment\n"
      "[Other]\n"
      "x=keep\n"
      "\n"
      "[MainForm]\n"
      "  KOLOR = 5\n"
      "x=1\n"
      "\n"
      "[MainForm]\n"
      "Kolor=second\n"
      "[Last]\n"
      "y=2";  // no final line end
  const std::string after =
      "; comment\n"
      "[Other]\n"
      "x=keep\n"
      "\n"
      "[MainForm]\n"
      "Kolor=7\n"
      "x=1\n"
      "New=n\n"
      "\n"
      "[MainForm]\n"
      "Kolor=second\n"
      "[Last]\n"
      "y=2\n"
      "\n"
      "[Added]\n"
      "a=b\n";
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(eol));
    auto withEnds = [&](std::string text) {
      for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += eol.size())
        text.replace(at, 1, eol);
      return text;
    };
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
      IniDocument doc(bom + withEnds(before));
      doc.WriteInteger("MainForm", "Kolor", 7);
      doc.SetValue("mainform", "New", "n");
      doc.SetValue("Added", "a", "b");
      EXPECT_EQ(doc.Bytes(), bom + withEnds(after));
    }
  }
}

TEST(IniDocument, NewDocumentGetsLfLineEnds) {
  IniDocument doc;
  doc.WriteBool("MainForm", "a", true);
  doc.WriteInteger("MainForm", "b", -16777204);
  EXPECT_EQ(doc.Bytes(), "[MainForm]\na=1\nb=-16777204\n");
}

}  // namespace
