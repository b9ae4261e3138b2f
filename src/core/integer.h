#pragma once
// The integer rule, shared by the settings file and the configuration dialog.

#include <cstdint>
#include <optional>
#include <string_view>

// Leading spaces, one optional sign, then a hexadecimal number ("$", "x",
// "X", "0x", "0X" prefix) or a decimal one within the signed 32-bit range,
// and nothing after the digits. nullopt when unusable.
std::optional<std::int32_t> ParseInteger(std::string_view text);
