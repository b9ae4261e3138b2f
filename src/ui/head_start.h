#pragma once
// Start-up work that runs on threads of its own while the main thread opens
// the display, starts the toolkit, builds the pad and waits for the window
// manager, so the pad's first paint does not wait for it.
//
// - Fonts: fontconfig reads its configuration and caches at once; the
//   toolkit's font database is filled as soon as the toolkit's platform
//   layer is up. The first paint would otherwise do both.
// - The session bus: the first accessibility event makes Qt's AT-SPI bridge,
//   which connects to the session bus and waits for it (tens of milliseconds
//   where no bus runs and one is looked for). Begun aside while the
//   pad is still being built, the connection is made or well on its way when
//   the bridge asks for it.

#include <future>
#include <thread>

class HeadStart {
 public:
  // Starts fontconfig's loading. Made before the application object.
  HeadStart();
  // Waits for the threads (long finished by then).
  ~HeadStart();
  HeadStart(const HeadStart&) = delete;
  HeadStart& operator=(const HeadStart&) = delete;

  // Once the application object exists: the font database and the session
  // bus's connection.
  void WithApplication();

 private:
  std::promise<bool> application_;
  bool told_ = false;
  std::thread fonts_;
  std::thread bus_;
};

// Loads the caption's font engine on the calling thread: the main thread's
// first paint finds it in its cache.
void LoadCaptionFont();
