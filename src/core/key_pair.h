#pragma once
// Which pair of keys the two arrows send (the setting Klawisze).

#include <cstdint>

#include "core/window.h"

enum class KeyPair { LeftRight, UpDown, PageUpPageDown };

// What a value of Klawisze means: 1 and 2 their pairs, every other value
// Left/Right.
KeyPair KeyPairOf(std::int32_t klawisze);
// The value of Klawisze a pair is saved as: 0, 1 or 2.
std::int32_t KlawiszeOf(KeyPair pair);

// The key an arrow sends: the pair's first for the left arrow, its second
// for the right one.
VirtualKey KeyOf(KeyPair pair, Direction arrow);

// The keysym of a key: X11's number for it, which xkbcommon and the desktop
// portal share.
std::uint32_t KeysymOf(VirtualKey key);
