/*
 * Skips spaces, takes a sign, then reads the rest as hexadecimal or decimal depending on the
 * prefix. An unusable character rejects the whole text, so a partial number is not returned.
 */
#include "core/integer.h"

#include <climits>
#include <string>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t HexPrefixLength(std::string_view s) {
  if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) return 1;
  if (s.starts_with("0x") || s.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view number = text.substr(i);

  if (std::size_t prefix = HexPrefixLength(number)) {
    std::string_view digits = number.substr(prefix);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      if (significant == 0 && d == 0) continue;  // leading zeros are free
      // Eight significant digits fill 32 bits exactly, so value cannot overflow: $00000000FF is
      // accepted as 255, $100000000 is not.
      if (++significant > 8) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // The 32 bits are a signed value first; "-" then negates it (wrapping,
    // so -$80000000 stays the smallest integer).
    if (negative) value = 0u - value;
    // $FFFFFFFF becomes -1 here, and -$FFFFFFFF becomes 1.
    return static_cast<std::int32_t>(value);
  }

  if (number.empty()) return std::nullopt;
  // One past INT32_MAX, because -2147483648 needs that magnitude before its sign is applied.
  constexpr std::int64_t limit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    // Stops growing once out of range, so long input cannot overflow 64 bits, while the loop still
    // checks the remaining characters.
    if (magnitude <= limit) magnitude = magnitude * 10 + (c - '0');
  }
  if (negative) magnitude = -magnitude;
  if (magnitude < INT32_MIN || magnitude > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}
