// A panel for window-manager tests: a dock window across the top of the screen that reserves
// its height (_NET_WM_STRUT_PARTIAL and _NET_WM_STRUT), so that the work area begins below it.
// Prints its window id once mapped and stays until the display closes or it is killed.
//   strut-panel <height>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int height = argc == 2 ? std::atoi(argv[1]) : 0;
    if (height <= 0) {
        std::fprintf(stderr, "usage: strut-panel <height>\n");
        return 64;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "strut-panel: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const unsigned width = DisplayWidth(display, screen);
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, 0,
                                             BlackPixel(display, screen));
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each edge's strip
    const long partial[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, long(width) - 1, 0, 0};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(partial), 12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(partial), 4);
    XSelectInput(display, panel, StructureNotifyMask);
    XMapWindow(display, panel);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            std::printf("0x%lx\n", panel);
            std::fflush(stdout);
        }
    }
}
