#pragma once
// The settings record, the INI file class that stores it beside the
// executable, and the integer rule shared with the configuration dialog.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

  bool operator==(const TSettings&) const = default;
};

// Values a missing or unusable key reads as (Kolor 7: almost black).
TSettings ReadDefaultSettings();
// Values the default-settings command sets (Kolor: the workspace colour).
TSettings CommandDefaultSettings();

constexpr int DefaultLeft = 160;
constexpr int DefaultTop = 160;

// The integer rule: leading spaces, one optional sign, then a hexadecimal
// number ("$", "x", "X", "0x", "0X" prefix) or a decimal one within the
// signed 32-bit range, and nothing after the digits. nullopt when unusable.
std::optional<std::int32_t> ParseInteger(std::string_view text);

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
// the file atomically (temporary file in the same folder, flushed, renamed),
// keeping every other line and the file's line ends. Anything at the path
// that is not a readable regular file of at most 1 MiB reads as missing and
// is never overwritten: a write to it raises IniWriteError.
class TIniFile {
 public:
  explicit TIniFile(std::string path);
  ~TIniFile();  // UpdateFile; writes no key

  const std::string& FileName() const { return path_; }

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
  // Every write is on disk when it returns; kept for the callers' sake.
  void UpdateFile();

 private:
  std::string path_;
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

// Module-level state of the program.
extern TSettings Settings;
extern TSettings SettingsAtOpen;
extern std::unique_ptr<TIniFile> SettingsFile;

// The settings path: exePath with its extension changed to ".ini".
std::string SettingsPath(const std::string& exePath);

// Creates SettingsFile on the settings path of exePath, places the pad from
// x and y and reads every field into Settings.
void LoadSettings(const std::string& exePath, PadPosition& pad);
// Writes every key from Settings (x and y from the pad, only when
// ZapPolozenie is on) through SettingsFile. Throws IniWriteError.
void SaveSettings(const PadPosition& pad);
