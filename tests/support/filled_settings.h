#pragma once
// A settings record that tells which save it came from.

#include <cstdint>

#include "core/settings.h"

// Every number field `number` and every flag `flag`, set through the table
// of keys so that a new key's field is filled too; ZapPolozenie is on
// whatever `flag` is, so that a save writes the pad's place as well.
TSettings FilledSettings(std::int32_t number, bool flag);
