#pragma once
// Reads the events of the backend's own connection and hands each one to the
// parts that asked for events (keyboard map, window manager, focus history,
// taskbar state, the pad's role), in the order they subscribed; then runs
// each part's step after a batch. It runs from the Qt event loop once an
// application exists, and whenever a part must see the server's latest word
// (before a key). Re-entrant calls, from a part's own handling, return at
// once: the running batch reads what they would.
//
// What the connection selects of a window is one mask for all the parts:
// Select adds to it, so no part takes away another's events.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>

typedef struct _XDisplay Display;
union _XEvent;

class QSocketNotifier;

class X11EventPump {
 public:
  using Handler = std::function<void(const _XEvent& event)>;

  explicit X11EventPump(Display* display);
  ~X11EventPump();

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  void AfterEvents(std::function<void()> step) { after_.push_back(std::move(step)); }
  // Adds mask to the events this connection selects of the window.
  void Select(unsigned long window, long mask);
  // Reads and dispatches every event pending.
  void Run();
  // Reads from the Qt event loop from now on (once an application exists).
  void Start();
  // Runs step from the event loop's next turn: a step that must not run
  // inside the caller (the toolkit's own call would come back into it).
  void Defer(std::function<void()> step);
  // The context Qt's deferred calls hang on; gone with the pump.
  QObject* Context() { return &context_; }

 private:
  Display* display_;
  std::vector<Handler> handlers_;
  std::vector<std::function<void()>> after_;
  std::map<unsigned long, long> selected_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QObject context_;
  bool running_ = false;
};
