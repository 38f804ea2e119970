/*
 * Finds another program's window by process id, copies its pixels, clicks in it and waits for
 * damage to it, over one X connection. That connection's state is shared by the calls: the
 * display, a shared-memory image kept between reads, and a single damage object. Follow has to
 * come before WaitForPresent, because it creates the damage object whose events the wait reads;
 * CountPresents does both itself, and Grab needs neither. A window may vanish between two calls,
 * so Open installs an error handler under which ViewableWindowOf and Grab answer 0 or false
 * instead of the process ending.
 */
#include "bench/window/display_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

// A window can go between finding it and reading it (its program quits or is stopped): the
// request then fails and the watch looks again, instead of Xlib's default of ending the bench.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

bool WindowPicture::OneColour() const {
  // An empty picture skips the loop and counts as one colour, so front() is never called on an
  // empty vector.
  for (const std::uint32_t pixel : pixels)
    if (pixel != pixels.front()) return false;
  return true;
}

double WindowPicture::ShareDifferentFrom(const WindowPicture& other) const {
  // An empty picture counts as wholly different, which also keeps the division below from dividing
  // by zero.
  if (width != other.width || height != other.height || pixels.empty()) return 1;
  std::size_t different = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) different += pixels[i] != other.pixels[i];
  return static_cast<double>(different) / static_cast<double>(pixels.size());
}

double WindowPicture::LightnessAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
  const double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  // The weights add up to 1, so white (255, 255, 255) gives 1 and pure green 0.587.
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
}

struct DisplayWatch::Connection {
  Display* display = nullptr;
  Atom pidAtom = 0;
  int damageEvent = 0;
  Damage damage = 0;  // of the window followed
  // The shared image pixels are read into, made again when a window of another size is read.
  XImage* image = nullptr;
  XShmSegmentInfo segment{};

  void ReleaseImage() {
    if (!image) return;
    // The server lets go first, while the segment's details still stand. XDestroyImage frees only
    // the structure of a shared image, so the mapping needs its own shmdt.
    XShmDetach(display, &segment);
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    image = nullptr;
  }

  bool ImageFor(const XWindowAttributes& attributes) {
    if (image && image->width == attributes.width && image->height == attributes.height)
      return true;
    ReleaseImage();
    image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &segment, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
    if (!image) return false;
    // Sized by bytes_per_line, not by width, so that any padding at the end of a row fits.
    segment.shmid = shmget(
        IPC_PRIVATE,
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height),
        IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // The server writes the pixels into this memory, so its attachment must be writable.
    segment.readOnly = False;
    XShmAttach(display, &segment);
    // Waits until the server has handled the attach, so that the removal below cannot overtake it.
    XSync(display, False);
    // Marked for removal now: it goes when both sides have detached, however the bench ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return true;
  }

  ~Connection() {
    // The image and the damage are released through the display, so it is closed last.
    ReleaseImage();
    if (damage) XDamageDestroy(display, damage);
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<DisplayWatch> DisplayWatch::Open() {
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(nullptr);
  if (!x->display) {
    std::fprintf(stderr, "window bench: cannot open the display\n");
    return nullptr;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XShmQueryExtension(x->display) ||
      !XTestQueryExtension(x->display, &event, &error, &major, &minor) ||
      !XDamageQueryExtension(x->display, &x->damageEvent, &error)) {
    std::fprintf(stderr, "window bench: the display lacks MIT-SHM, XTEST or DAMAGE\n");
    return nullptr;
  }
  XSetErrorHandler(IgnoreError);
  x->pidAtom = XInternAtom(x->display, "_NET_WM_PID", False);
  return std::unique_ptr<DisplayWatch>(new DisplayWatch(std::move(x)));
}

DisplayWatch::DisplayWatch(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

DisplayWatch::~DisplayWatch() = default;

namespace {

long PidOf(Display* display, Window window, Atom pidAtom) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  // Asks for one 32-bit item; a missing property or one of another type leaves count at 0, and the
  // answer stays -1. Xlib hands over format 32 data as longs, hence the unsigned long read below.
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

}  // namespace

unsigned long DisplayWatch::ViewableWindowOf(pid_t pid) {
  Display* display = x_->display;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  long largest = 0;
  for (unsigned int i = 0; i < count; ++i) {
    // A window without a process id reads as -1 and so matches no real process.
    if (PidOf(display, children[i], x_->pidAtom) != pid) continue;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    const long area = static_cast<long>(attributes.width) * attributes.height;
    // Of windows with equal areas the first one listed stays.
    if (area > largest) {
      largest = area;
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

bool DisplayWatch::Grab(unsigned long window, WindowPicture& picture) {
  Display* display = x_->display;
  XWindowAttributes attributes;
  // The copy below takes four bytes a pixel, so shallower windows are refused. ImageFor stands
  // last so that no segment is made for a window that cannot be read.
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
      attributes.depth < 24 || !x_->ImageFor(attributes))
    return false;
  if (!XShmGetImage(display, window, x_->image, 0, 0, AllPlanes)) return false;
  const XImage& image = *x_->image;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // Copied row by row because rows in the image may be padded, while those in the picture are not.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * image.width],
                image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line,
                static_cast<std::size_t>(image.width) * 4);
  // Clears the byte above red, which holds no colour, so that comparisons see colour alone.
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xffffff;
  return true;
}

void DisplayWatch::Tap(unsigned long window, int x, int y) {
  Display* display = x_->display;
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTest places the pointer in screen coordinates: with the window at (100, 50), a tap at (640,
  // 261) lands on (740, 311).
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  // The move goes before the press, because the button acts wherever the pointer is.
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

void DisplayWatch::Follow(unsigned long window) {
  Display* display = x_->display;
  if (x_->damage) XDamageDestroy(display, x_->damage);
  // NonEmpty sends one event when the damage goes from empty to not empty, then stays silent until
  // it is subtracted.
  x_->damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  // Whatever was drawn before is not reported.
  XDamageSubtract(display, x_->damage, None, None);
  // Brings in the events raised so far, so that the loop below discards them all.
  XSync(display, False);
  XEvent event;
  while (XPending(display)) XNextEvent(display, &event);
}

bool DisplayWatch::WaitForPresent(std::chrono::milliseconds timeout) {
  Display* display = x_->display;
  const auto end = std::chrono::steady_clock::now() + timeout;
  bool presented = false;
  for (;;) {
    XEvent event;
    // Once its queue is empty, XPending also sends the waiting requests, so the subtract below
    // reaches the server before the poll. Several events queued together make one answer.
    while (XPending(display)) {
      XNextEvent(display, &event);
      if (event.type != x_->damageEvent + XDamageNotify) continue;
      presented = true;
      // Emptied again, so that the next present reports anew.
      XDamageSubtract(display, x_->damage, None, None);
    }
    // Looked at before the time left, so a present already queued is reported even with a timeout
    // of zero.
    if (presented) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    // The result does not matter: after data, a timeout or a signal the loop looks at the queue
    // and the clock again.
    poll(&wait, 1, static_cast<int>(left.count()));
  }
}

long DisplayWatch::CountPresents(unsigned long window, double seconds) {
  Follow(window);
  long presents = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Cut to whole milliseconds, so the count ends once less than 1 ms is left.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Presents that arrive before the last one's damage is emptied merge into one, so very close
    // ones may count once.
    if (WaitForPresent(left)) ++presents;
  }
  return presents;
}

}  // namespace bench
