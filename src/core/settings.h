#pragma once
// The settings record, the table of its keys, the INI file class that stores
// it, and the owner of the program's settings state.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/file_store.h"
#include "core/ini_document.h"
#include "core/integer.h"

// Colour value: 0x00BBGGRR for RGB, top byte 0xFF for a system colour index.
using TColor = std::int32_t;

constexpr TColor clAppWorkSpace = static_cast<TColor>(0xFF00000C);

struct TSettings {
  std::int32_t Przezroczystosc = 0;
  bool ZapPolozenie = false;
  bool NaWierzchu = false;
  bool AktywnoscKlawiszy = false;
  bool AutomatycznaRepetycja = false;
  std::int32_t IleCzekac = 0;
  std::int32_t SzybkoscPowtorzen = 0;
  bool ZapamietywacUstawienia = false;
  bool PokazNaPasku = false;
  bool PytajCzyWychodzic = false;
  std::int32_t szerokosc = 0;
  std::int32_t wysokosc = 0;
  TColor Kolor = 0;
  // The keys the arrows send, as the file holds it: 1 Up/Down, 2 Page
  // Up/Page Down, anything else Left/Right (KeyPairOf). Kept as read, so a
  // value this version does not know survives a save.
  std::int32_t Klawisze = 0;

  bool operator==(const TSettings&) const = default;
};

constexpr int DefaultLeft = 160;
constexpr int DefaultTop = 160;

// One key of section MainForm. x and y belong to the pad's place, not to
// TSettings; every other key names one field.
struct SettingKey {
  enum class Type { Integer, Boolean, Left, Top };
  const char* name;
  Type type;
  std::int32_t TSettings::*integer;  // Integer
  bool TSettings::*boolean;          // Boolean
  std::int32_t readDefault;          // what a missing or unusable value reads as
  std::int32_t commandDefault;       // what the default-settings command sets
};

// Every key, in the order a save writes them.
std::span<const SettingKey> SettingKeys();

// Values a missing or unusable key reads as (Kolor 7: almost black).
TSettings ReadDefaultSettings();
// Values the default-settings command sets (Kolor: the workspace colour).
TSettings CommandDefaultSettings();

// Replaces the extension after the last period of the file name, or appends
// ext when the name has none. A period in a directory name does not count.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// Raised by a write that fails: "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
 public:
  explicit IniWriteError(const std::string& path)
      : std::runtime_error("Unable to write to " + path) {}
};

// An INI file reached by its path: no file is held open between operations.
// Section and key names match without regard to case. Each write replaces
// the file through the store (atomically where the folder may be written:
// FileStore::Replace), keeping every other line and the file's line ends.
// Anything at the path that the store finds unusable reads as missing and is
// never overwritten: a write to it raises IniWriteError.
class TIniFile {
 public:
  TIniFile(std::string path, FileStore& store);

  const std::string& FileName() const { return path_; }

  // The whole file as it is now, for reading many keys from one look.
  IniDocument Read() const;
  // Applies change to the file's document and writes it back as one
  // replace. Throws IniWriteError, with the file as it was, when it cannot.
  template <typename Change>
  void Update(Change change) {
    Replace([&](IniDocument& doc) { change(doc); });
  }

  // At most 2047 characters of the value; def when unreadable or missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Throws IniWriteError and leaves the file as it was when it cannot write.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t def) const;
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  void Replace(const std::function<void(IniDocument&)>& change);

  std::string path_;
  FileStore& store_;
};

// The pad's position, which lives in the pad window, not in TSettings.
class PadPosition {
 public:
  virtual ~PadPosition() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
};

inline constexpr const char* SettingsSection = "MainForm";

// The settings path of the portable layout: exePath with its extension
// changed to ".ini".
std::string SettingsPath(const std::string& exePath);

// The program's settings state: the record in use, the record as the
// configuration dialog last opened with it, and the file they live in.
class SettingsStore {
 public:
  SettingsStore(std::string path, FileStore& store) : SettingsFile(std::move(path), store) {}

  TSettings Settings;
  TSettings SettingsAtOpen;
  TIniFile SettingsFile;

  // Places the pad from x and y and reads every field into Settings, from
  // one look at the file.
  void LoadSettings(PadPosition& pad);
  // Writes every key from Settings (x and y from the pad, only when
  // ZapPolozenie is on) as one replace of the file. Throws IniWriteError.
  void SaveSettings(const PadPosition& pad);
  // One boolean key straight from the file, with its read default.
  bool ReadFromFile(bool TSettings::*field) const;
};
