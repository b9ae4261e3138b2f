/*
 * Checks how the pad keeps its place among other windows and which window counts as the
 * foreground. The two table tests pass plain facts to ShouldRaisePad and RoleFor and compare the
 * answers, so each row stands alone. The FocusHistory tests instead drive one object through a
 * sequence of calls, where each expectation depends on the calls before it.
 */
#include "core/stacking.h"

#include <gtest/gtest.h>

namespace {

TEST(StackingTest, PadRaisesOnlyOverOrdinaryWindowsOfOtherPrograms) {
  // The first flag marks a menu or popup, the second a window of the pad's own program. One
  // {false, false} entry is enough to raise the pad: {otherPopup, other} gives true, while
  // {otherPopup} alone gives false.
  const CoveringWindow other{false, false}, otherPopup{true, false}, own{false, true},
      ownMenu{true, true};
  const struct {
    const char* name;
    bool heldOnTop;
    std::vector<CoveringWindow> above;
    bool raise;
  } cases[] = {
      {"nothing above", true, {}, false},
      {"a full-screen window of another program", true, {other}, true},
      {"another program's open menu", true, {otherPopup}, false},
      {"the program's own dialog", true, {own}, false},
      {"the pad's window menu", true, {ownMenu}, false},
      {"a menu over another window", true, {otherPopup, other}, true},
      {"not held on top (a modal window is open)", false, {other}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShouldRaisePad(c.heldOnTop, c.above), c.raise);
  }
}

// The rows fix which fact wins when several hold. Not being on top gives Managed even in a Wayland
// session; that session then outranks an open modal window, which in turn outranks both a missing
// EWMH manager and a full-screen window.
TEST(StackingTest, PadLeavesTheManagerOverAnotherProgramsFullScreenWindowOrInAWaylandSession) {
  using R = PadRole;
  // stayOnTop, modalOpen, ewmhManager, activeIsOther, activeFullScreen,
  // activeCoversScreen, nativeWindowsUnseen
  const struct {
    const char* name;
    PadFacts facts;
    PadRole role;
  } cases[] = {
      {"on top, an ordinary window active", {true, false, true, true, false, false}, R::Managed},
      {"on top, nothing active", {true, false, true, false, false, false}, R::Managed},
      {"over another program's full-screen window",
       {true, false, true, true, true, false},
       R::Unmanaged},
      {"over a window as large as the screen",
       {true, false, true, true, false, true},
       R::Unmanaged},
      {"the program's own window full screen", {true, false, true, false, true, true}, R::Managed},
      {"a modal window open over a full-screen one",
       {true, true, true, true, true, true},
       R::Managed},
      {"not on top, full screen active", {false, false, true, true, true, true}, R::Managed},
      {"no EWMH manager", {true, false, false, false, false, false}, R::ManagedRaising},
      {"no EWMH manager, a modal window open",
       {true, true, false, false, false, false},
       R::Managed},
      {"no EWMH manager, not on top", {false, false, false, false, false, false}, R::Managed},
      {"Wayland session, on top", {true, false, true, false, false, false, true}, R::Unmanaged},
      {"Wayland session, a modal window open",
       {true, true, true, false, false, false, true},
       R::Unmanaged},
      {"Wayland session, not on top", {false, false, true, true, true, true, true}, R::Managed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoleFor(c.facts), c.role);
  }
}

// Handles must be distinct and nonzero, since 0 stands for no window.
constexpr WindowHandle kPad = 10, kEditor = 20, kViewer = 30;

TEST(FocusHistoryTest, PointerFocusMeansTheWindowBeforeThePad) {
  FocusHistory history;
  history.SetPad(kPad);
  EXPECT_EQ(history.Foreground(0), 0u) << "nothing seen yet";
  history.PointerEntered(kEditor);
  history.PointerEntered(kPad);
  EXPECT_EQ(history.Foreground(0), kEditor);
  // Entering 0 must not erase the remembered editor, or the next check would yield 0 instead of
  // 20.
  history.PointerEntered(0);  // the root's background on the way
  history.PointerEntered(kPad);
  EXPECT_EQ(history.Foreground(0), kEditor);
  history.PointerEntered(kViewer);
  EXPECT_EQ(history.Foreground(0), kViewer);
}

TEST(FocusHistoryTest, AnExplicitFocusIsTheForegroundAndIsRemembered) {
  FocusHistory history;
  history.SetPad(kPad);
  history.PointerEntered(kEditor);
  // This call also stores its argument: 30 replaces the editor's 20, so the later Foreground(0)
  // returns 30.
  EXPECT_EQ(history.Foreground(kViewer), kViewer);
  history.PointerEntered(kPad);
  EXPECT_EQ(history.Foreground(0), kViewer);
  // A pad that holds the focus after all is the foreground, so that the
  // program hands the focus back.
  EXPECT_EQ(history.Foreground(kPad), kPad);
  // The pad's own handle was returned but not remembered, so the viewer is still the answer.
  EXPECT_EQ(history.Foreground(0), kViewer);
}

}  // namespace
