/*
 * Checks how the tracker picks the window that the keys are meant for and gives it the focus back.
 * A fake platform supplies the foreground window and records each activation, so the tests can
 * tell a changed target from a focus that was handed back.
 */
#include "core/target.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace {

constexpr WindowHandle kPad = 10, kEditor = 20, kViewer = 30;

// The tracker is given the platform, so platform is declared first. SetUp sets the foreground
// before FormCreate, which takes it as the first target.
struct TargetTest : ::testing::Test {
  FakePlatform platform;
  TargetTracker tracker{platform};
  void SetUp() override {
    platform.foreground = kEditor;
    tracker.FormCreate();
  }
};

TEST_F(TargetTest, StartsWithTheForegroundAtCreation) {
  EXPECT_EQ(tracker.TargetWindow, kEditor);
}

TEST_F(TargetTest, MoveOverMarginTakesAnotherForegroundWindowEvenEmpty) {
  platform.foreground = kViewer;
  tracker.FormMouseMove(kPad);
  EXPECT_EQ(tracker.TargetWindow, kViewer);
  // No foreground window (0) is taken over too, unlike in WmMouseActivate, where 0 keeps the last
  // target.
  platform.foreground = 0;
  tracker.FormMouseMove(kPad);
  EXPECT_EQ(tracker.TargetWindow, 0u);
  EXPECT_TRUE(platform.activations.empty());
}

TEST_F(TargetTest, MoveWhilePadIsForegroundHandsItBack) {
  // The pad itself must never become the target, or the keys would go to it; the old target is
  // activated instead.
  platform.foreground = kPad;
  tracker.FormMouseMove(kPad);
  EXPECT_EQ(tracker.TargetWindow, kEditor);
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kEditor});
  EXPECT_EQ(platform.foreground, kEditor);
}

TEST_F(TargetTest, MouseActivationHandsBackExceptOnCaption) {
  for (int hit : {HTCLIENT, HTSYSMENU, HTMINBUTTON, HTBORDER, HTCLOSE}) {
    SCOPED_TRACE(hit);
    platform.activations.clear();
    EXPECT_EQ(tracker.WmMouseActivate(hit, kEditor), 0);
    EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kEditor});
  }
  platform.activations.clear();
  // The result is 0 on the caption as well; only the activation is left out.
  EXPECT_EQ(tracker.WmMouseActivate(HTCAPTION, kEditor), 0);
  EXPECT_TRUE(platform.activations.empty());
}

// The pointer came straight onto an arrow from another window than the one
// last seen under it: the press's foreground is where the key must go; with
// nothing in the foreground the last known window still is.
TEST_F(TargetTest, MouseActivationTakesThePressForeground) {
  EXPECT_EQ(tracker.WmMouseActivate(HTCLIENT, kViewer), 0);
  EXPECT_EQ(tracker.TargetWindow, kViewer);
  EXPECT_EQ(tracker.WmMouseActivate(HTCAPTION, 0), 0);
  EXPECT_EQ(tracker.TargetWindow, kViewer);
  // A single entry: the press on the caption added none.
  EXPECT_EQ(platform.activations, std::vector<WindowHandle>{kViewer});
}

TEST_F(TargetTest, ClickAndDoubleClickHandBackWhateverIsForeground) {
  // Clicks do not pick a new target: the viewer is in front, yet the editor is activated both
  // times.
  platform.foreground = kViewer;
  tracker.FormClick();
  tracker.FormDblClick();
  EXPECT_EQ(platform.activations, (std::vector<WindowHandle>{kEditor, kEditor}));
}

// The target survives a refusal, so a later event can try again with the same window.
TEST_F(TargetTest, RefusedActivationChangesNothing) {
  platform.acceptActivation = false;
  platform.foreground = kPad;
  tracker.FormMouseMove(kPad);
  EXPECT_EQ(tracker.TargetWindow, kEditor);
  EXPECT_EQ(platform.foreground, kPad);
}

}  // namespace
