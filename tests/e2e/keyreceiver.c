/* A small X client that stands in for the window the user works in: it maps
 * a window, takes the input focus and reports on stdout, one flushed line per
 * event, what it received:
 *   window 0x...     its window id, once, before anything else
 *   key Left         a KeyPress, by keysym name
 *   focusin/focusout a change of the keyboard focus to or from the window
 * Usage: keyreceiver [title]   (the title defaults to "keyreceiver")
 * It ends when its window is closed (WM_DELETE_WINDOW) or when killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

/* Taking the focus fails (BadMatch) while a window manager has not yet mapped
 * the frame around the window; that must not end the client. */
static int IgnoreError(Display* display, XErrorEvent* event) {
  (void)display;
  (void)event;
  return 0;
}

int main(int argc, char** argv) {
  const char* title = argc > 1 ? argv[1] : "keyreceiver";
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "keyreceiver: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 50, 50, 300, 200, 1,
                                      BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, title);
  Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netWmName, utf8, 8, PropModeReplace, (const unsigned char*)title,
                  (int)strlen(title));
  XWMHints hints = {0};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(display, window,
               KeyPressMask | FocusChangeMask | StructureNotifyMask | ExposureMask);
  XMapRaised(display, window);

  printf("window 0x%lx\n", (unsigned long)window);
  fflush(stdout);

  int focused = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapNotify:
      case Expose:
        /* Take the focus ourselves too, so the client works with and without
         * a window manager; by the first Expose the window is viewable. */
        if (!focused) XSetInputFocus(display, window, RevertToParent, CurrentTime);
        break;
      case KeyPress: {
        /* Asked of the server each time: a test may change the keyboard map
         * just before a key, and Xlib's cached copy follows only later. */
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(display, event.xkey.keycode, 1, &perCode);
        KeySym keysym = syms && perCode > 0 ? syms[0] : NoSymbol;
        if (syms) XFree(syms);
        const char* name = XKeysymToString(keysym);
        printf("key %s\n", name ? name : "?");
        fflush(stdout);
        break;
      }
      case FocusIn:
      case FocusOut:
        /* Pointer and inferior details are not changes of this window's focus. */
        if (event.xfocus.detail == NotifyPointer || event.xfocus.detail == NotifyInferior) break;
        if (event.xfocus.mode != NotifyNormal && event.xfocus.mode != NotifyWhileGrabbed) break;
        if (event.type == FocusIn) focused = 1; /* once: never take it back later */
        printf(event.type == FocusIn ? "focusin\n" : "focusout\n");
        fflush(stdout);
        break;
      case ClientMessage:
        if ((Atom)event.xclient.data.l[0] == deleteWindow) {
          XCloseDisplay(display);
          return 0;
        }
        break;
      default:
        break;
    }
  }
}
