/*
 * Walks the key table and writes through each entry's member pointer, leaving the Left and Top
 * entries untouched.
 */
#include "support/filled_settings.h"

TSettings FilledSettings(std::int32_t number, bool flag) {
  TSettings s;
  for (const SettingKey& key : SettingKeys()) {
    switch (key.type) {
      case SettingKey::Type::Integer:
        s.*key.integer = number;
        break;
      case SettingKey::Type::Boolean:
        s.*key.boolean = flag;
        break;
      case SettingKey::Type::Left:
      case SettingKey::Type::Top:
        break;
    }
  }
  // Follows the loop so that a false `flag` cannot overwrite it.
  s.ZapPolozenie = true;
  return s;
}
