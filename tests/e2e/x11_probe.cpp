// A small X11 tool for the end-to-end tests: what xdotool cannot do.
//   dyadra_x11_probe close <window>   ask the window to close, as a window
//                                     manager's close button does
//   dyadra_x11_probe expose <window>  tell the window a part of it needs
//                                     drawing again (the game answers from
//                                     its frame loop: a liveness probe that
//                                     changes nothing in the game)
//   dyadra_x11_probe state <window>   print "x y width height override-redirect"
//   dyadra_x11_probe unfocus <window> take the keyboard focus from the window
//                                     (to the root), as another window taking
//                                     it would; fails when it had no focus
// <window> is a decimal or 0x-hex id (as `xdotool search` prints it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "state") != 0 &&
                      std::strcmp(argv[1], "expose") != 0 && std::strcmp(argv[1], "unfocus") != 0)) {
        std::fprintf(stderr, "usage: %s close|expose|state|unfocus <window>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int status = 0;
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        if (!XSendEvent(display, window, False, NoEventMask, &event)) status = 1;
        XSync(display, False);
    } else if (std::strcmp(argv[1], "expose") == 0) {
        XEvent event{};
        event.xexpose.type = Expose;
        event.xexpose.window = window;
        event.xexpose.width = 1;
        event.xexpose.height = 1;
        event.xexpose.count = 0;
        if (!XSendEvent(display, window, False, ExposureMask, &event)) status = 1;
        XSync(display, False);
    } else if (std::strcmp(argv[1], "unfocus") == 0) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != window) status = 1;
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    } else {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, window, &a)) {
            status = 1;
        } else {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, window, a.root, 0, 0, &x, &y, &child);
            std::printf("%d %d %d %d %d\n", x, y, a.width, a.height, a.override_redirect ? 1 : 0);
        }
    }
    XCloseDisplay(display);
    return status;
}
