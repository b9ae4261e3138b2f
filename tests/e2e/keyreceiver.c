/* A small X client that stands in for the window the user works in: it maps
 * a window, takes the input focus and reports on stdout, one flushed line per
 * event, what it received:
 *   window 0x...     its window id, once, before anything else
 *   key Left         a KeyPress, by keysym name
 *   focusin/focusout a change of the keyboard focus to or from the window;
 *                    after the first focusin it sends no focus request of
 *                    its own any more, and none is still on its way
 *   button 1 X Y     a ButtonPress, with its button and window coordinates
 * Usage: keyreceiver [--fullscreen|--pointer-focus] [title]   (the title
 * defaults to "keyreceiver"). --fullscreen asks for _NET_WM_STATE_FULLSCREEN
 * and covers the whole screen even without a window manager, as a picture
 * viewer or a slide show does. --pointer-focus never takes the focus itself:
 * the keys come while the pointer is in it (focus follows the pointer) or a
 * window manager gives it the focus.
 * With KEYRECEIVER_TIMES set, each key line is followed by "time US", the
 * wall-clock microseconds at which the key arrived (for the benchmarks).
 * It ends when its window is closed (WM_DELETE_WINDOW) or when killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Taking the focus fails (BadMatch) while a window manager has not yet mapped
 * the frame around the window; that must not end the client. */
static int IgnoreError(Display* display, XErrorEvent* event) {
  (void)display;
  (void)event;
  return 0;
}

int main(int argc, char** argv) {
  int fullscreen = argc > 1 && strcmp(argv[1], "--fullscreen") == 0;
  int pointerFocus = argc > 1 && strcmp(argv[1], "--pointer-focus") == 0;
  int option = fullscreen || pointerFocus;
  const char* title = argc > 1 + option ? argv[1 + option] : "keyreceiver";
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "keyreceiver: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  int screen = DefaultScreen(display);
  int width = fullscreen ? DisplayWidth(display, screen) : 300;
  int height = fullscreen ? DisplayHeight(display, screen) : 200;
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), fullscreen ? 0 : 50,
                                      fullscreen ? 0 : 50, width, height, fullscreen ? 0 : 1,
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
  if (fullscreen) {
    /* In the property before the window is mapped: EWMH's way for a window
     * that starts full screen. */
    Atom state = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, (const unsigned char*)&state, 1);
  }
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(
      display, window,
      KeyPressMask | ButtonPressMask | FocusChangeMask | StructureNotifyMask | ExposureMask);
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
        if (!focused && !pointerFocus) {
          XSetInputFocus(display, window, RevertToParent, CurrentTime);
          /* Handled by the server before the next event is read: left in the
           * buffer, it could go out after "focusin" was printed and, being
           * CurrentTime, take the focus back from whoever moved it since. */
          XSync(display, False);
        }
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
        if (getenv("KEYRECEIVER_TIMES")) {
          struct timespec now;
          clock_gettime(CLOCK_REALTIME, &now);
          printf("time %lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
        }
        fflush(stdout);
        break;
      }
      case ButtonPress:
        printf("button %u %d %d\n", event.xbutton.button, event.xbutton.x, event.xbutton.y);
        fflush(stdout);
        break;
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
