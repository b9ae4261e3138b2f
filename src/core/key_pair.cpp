/*
 * Translates between the stored Klawisze number, the key pair, the key each arrow sends and that
 * key's keysym, using plain switches with no state.
 */
#include "core/key_pair.h"

KeyPair KeyPairOf(std::int32_t klawisze) {
  switch (klawisze) {
    case 1:
      return KeyPair::UpDown;
    case 2:
      return KeyPair::PageUpPageDown;
    default:
      return KeyPair::LeftRight;
  }
}

std::int32_t KlawiszeOf(KeyPair pair) {
  switch (pair) {
    case KeyPair::UpDown:
      return 1;
    case KeyPair::PageUpPageDown:
      return 2;
    case KeyPair::LeftRight:
      break;
  }
  // A number other than 1 or 2 does not survive a round trip: 7 reads as LeftRight, which is saved
  // as 0.
  return 0;
}

VirtualKey KeyOf(KeyPair pair, Direction arrow) {
  const bool left = arrow == Direction::Left;
  switch (pair) {
    case KeyPair::UpDown:
      return left ? VirtualKey::Up : VirtualKey::Down;
    case KeyPair::PageUpPageDown:
      return left ? VirtualKey::PageUp : VirtualKey::PageDown;
    case KeyPair::LeftRight:
      break;
  }
  return left ? VirtualKey::Left : VirtualKey::Right;
}

std::uint32_t KeysymOf(VirtualKey key) {
  switch (key) {
    case VirtualKey::Left:
      return 0xff51;
    case VirtualKey::Up:
      return 0xff52;
    case VirtualKey::Right:
      return 0xff53;
    case VirtualKey::Down:
      return 0xff54;
    case VirtualKey::PageUp:
      return 0xff55;  // Prior
    case VirtualKey::PageDown:
      return 0xff56;  // Next
  }
  // Reached only by a value outside the enumerators, which gets the keysym of Left.
  return 0xff51;
}
