#include "core/settings.h"

namespace {

using Type = SettingKey::Type;

// The keys in the order a save writes them. Names match without regard to
// case; a key a save adds is written as spelled here.
constexpr SettingKey kKeys[] = {
    {"Przezroczystosc", Type::Integer, &TSettings::Przezroczystosc, nullptr, 255, 255},
    {"ZapPolozenie", Type::Boolean, nullptr, &TSettings::ZapPolozenie, 1, 1},
    {"x", Type::Left, nullptr, nullptr, DefaultLeft, DefaultLeft},
    {"y", Type::Top, nullptr, nullptr, DefaultTop, DefaultTop},
    {"NaWierzchu", Type::Boolean, nullptr, &TSettings::NaWierzchu, 1, 1},
    {"AktywnoscKlawiszy", Type::Boolean, nullptr, &TSettings::AktywnoscKlawiszy, 1, 1},
    {"AutomatycznaRepetycja", Type::Boolean, nullptr, &TSettings::AutomatycznaRepetycja, 1, 1},
    {"IleCzekac", Type::Integer, &TSettings::IleCzekac, nullptr, 1000, 1000},
    {"SzybkoscPowtorzen", Type::Integer, &TSettings::SzybkoscPowtorzen, nullptr, 100, 100},
    {"ZapamietywacUstawienia", Type::Boolean, nullptr, &TSettings::ZapamietywacUstawienia, 1, 1},
    {"PokazNaPasku", Type::Boolean, nullptr, &TSettings::PokazNaPasku, 1, 1},
    {"PytajCzyWychodzic", Type::Boolean, nullptr, &TSettings::PytajCzyWychodzic, 1, 1},
    {"szerokosc", Type::Integer, &TSettings::szerokosc, nullptr, 124, 124},
    {"wysokosc", Type::Integer, &TSettings::wysokosc, nullptr, 54, 54},
    // A file without a colour reads almost black; the command sets the
    // workspace colour.
    {"Kolor", Type::Integer, &TSettings::Kolor, nullptr, 7, clAppWorkSpace},
    // Added after the others: a file without it reads as Left/Right.
    {"Klawisze", Type::Integer, &TSettings::Klawisze, nullptr, 0, 0},
};

TSettings DefaultsFrom(std::int32_t SettingKey::*which) {
  TSettings s;
  for (const SettingKey& key : kKeys) {
    if (key.type == Type::Integer) s.*key.integer = key.*which;
    if (key.type == Type::Boolean) s.*key.boolean = key.*which != 0;
  }
  return s;
}

}  // namespace

std::span<const SettingKey> SettingKeys() {
  return kKeys;
}

TSettings ReadDefaultSettings() {
  return DefaultsFrom(&SettingKey::readDefault);
}

TSettings CommandDefaultSettings() {
  return DefaultsFrom(&SettingKey::commandDefault);
}

// On Linux the directory separator '/' takes the backslash's place. A colon
// is an ordinary file-name character here (there are no drive letters), so
// it does not count. UTF-8 never has '.' or '/' inside a multi-byte
// character, so no code-page care is needed.
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  std::size_t pos = path.find_last_of("./");
  if (pos != std::string::npos && path[pos] == '.') return path.substr(0, pos) + ext;
  return path + ext;
}

std::string SettingsPath(const std::string& exePath) {
  return ChangeFileExt(exePath, ".ini");
}

// ---------------------------------------------------------------------------

TIniFile::TIniFile(std::string path, FileStore& store) : path_(std::move(path)), store_(store) {}

IniDocument TIniFile::Read() const {
  StoredFile file = store_.Read(path_);
  return IniDocument(file.state == FileState::Loaded ? file.bytes : std::string());
}

void TIniFile::Replace(const std::function<void(IniDocument&)>& change) {
  const bool written = store_.Replace(path_, [&](const std::string& bytes) {
    IniDocument doc(bytes);
    change(doc);
    return doc.Bytes();
  });
  if (!written) throw IniWriteError(path_);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  return Read().ReadString(section, key, def);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  Replace([&](IniDocument& doc) { doc.SetValue(section, key, value); });
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int32_t def) const {
  return Read().ReadInteger(section, key, def);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key,
                            std::int32_t value) {
  Replace([&](IniDocument& doc) { doc.WriteInteger(section, key, value); });
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return Read().ReadBool(section, key, def);
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  Replace([&](IniDocument& doc) { doc.WriteBool(section, key, value); });
}

// ---------------------------------------------------------------------------

void SettingsStore::LoadSettings(PadPosition& pad) {
  const IniDocument doc = SettingsFile.Read();
  for (const SettingKey& key : kKeys) {
    switch (key.type) {
      case Type::Integer:
        Settings.*key.integer = doc.ReadInteger(SettingsSection, key.name, key.readDefault);
        break;
      case Type::Boolean:
        Settings.*key.boolean = doc.ReadBool(SettingsSection, key.name, key.readDefault != 0);
        break;
      case Type::Left:
        pad.SetLeft(doc.ReadInteger(SettingsSection, key.name, key.readDefault));
        break;
      case Type::Top:
        pad.SetTop(doc.ReadInteger(SettingsSection, key.name, key.readDefault));
        break;
    }
  }
}

void SettingsStore::SaveSettings(const PadPosition& pad) {
  // One replace for every key: a failure or a crash leaves all of the old
  // file or all of the new one.
  SettingsFile.Update([&](IniDocument& doc) {
    for (const SettingKey& key : kKeys) {
      switch (key.type) {
        case Type::Integer:
          doc.WriteInteger(SettingsSection, key.name, Settings.*key.integer);
          break;
        case Type::Boolean:
          doc.WriteBool(SettingsSection, key.name, Settings.*key.boolean);
          break;
        case Type::Left:
          if (Settings.ZapPolozenie) doc.WriteInteger(SettingsSection, key.name, pad.Left());
          break;
        case Type::Top:
          if (Settings.ZapPolozenie) doc.WriteInteger(SettingsSection, key.name, pad.Top());
          break;
      }
    }
  });
}

bool SettingsStore::ReadFromFile(bool TSettings::*field) const {
  for (const SettingKey& key : kKeys)
    if (key.type == Type::Boolean && key.boolean == field)
      return SettingsFile.ReadBool(SettingsSection, key.name, key.readDefault != 0);
  throw std::logic_error("no settings key for that field");
}
