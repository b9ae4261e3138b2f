#pragma once
// Swallows the X errors of one connection, the backend's own: a request on a
// window that has gone away (a target closed meanwhile) must never end the
// program. Errors of any other connection go on to the handler that was
// installed before.
//
// Xlib keeps one error handler for the whole process, so one trap at a time:
// a second one made while one lives throws std::logic_error. The trap puts
// back the handler it replaced when it goes, unless another has replaced it
// since (that one stays).

typedef struct _XDisplay Display;

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

 private:
  friend struct X11ErrorTrapHandler;

  static X11ErrorTrap* active_;
  Display* display_;
  // Xlib's XErrorHandler, kept without Xlib's header (its macros break Qt's).
  void (*previous_)() = nullptr;
};
