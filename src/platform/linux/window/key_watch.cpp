#include "window/key_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "window/gtk_bridge.h"

namespace quenbo::linux_platform {

namespace {

int inputExtension = -1;  // the XInput extension's major opcode once its events are watched

Display* X11Display() {
  GdkDisplay* display = gdk_display_get_default();
  return display != nullptr && GDK_IS_X11_DISPLAY(display)
             ? gdk_x11_display_get_xdisplay(display)
             : nullptr;
}

// The X server reports a key going down or up as a raw event, on the root window, whichever
// window has the keyboard; its own auto-repeats make none. Asks for them on the toolkit's
// connection, so they come in order with the key presses.
bool WatchRawKeys(Display* display) {
  int event, error;
  if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error)) return false;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  return XISelectEvents(display, DefaultRootWindow(display), &mask, 1) == Success;
}

GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent*, gpointer watch) {
  const XGenericEventCookie& cookie = static_cast<XEvent*>(xevent)->xcookie;
  if (cookie.type != GenericEvent || cookie.extension != inputExtension ||
      (cookie.evtype != XI_RawKeyPress && cookie.evtype != XI_RawKeyRelease) ||
      cookie.data == nullptr) {
    return GDK_FILTER_CONTINUE;
  }
  const unsigned key = static_cast<const XIRawEvent*>(cookie.data)->detail;
  BoxKeyFilter& filter = static_cast<BoxKeyWatch*>(watch)->filter;
  if (cookie.evtype == XI_RawKeyPress) {
    filter.KeyWentDown(key);
  } else {
    filter.KeyWentUp(key);
  }
  return GDK_FILTER_REMOVE;
}

// The toolkit's bridge waits at most half a second for a screen reader to take each key, then
// goes on without it; the screen reader takes the key later, when it gets to it.
constexpr std::chrono::milliseconds kBridgeGaveUp{450};
// How long a screen reader that fell behind may take to catch up.
constexpr std::chrono::seconds kCatchingUp{3};

// Message boxes run in the toolkit's own loop: only a hook at this level sees their keys. The
// toolkit's accessibility snooper, which hands each key to the screen reader, has run first.
gint OnKeySnoop(GtkWidget*, GdkEventKey* key, gpointer data) {
  auto& watch = *static_cast<BoxKeyWatch*>(data);
  const auto now = std::chrono::steady_clock::now();
  if (now - KeyDispatchStart() >= kBridgeGaveUp) watch.lateHandOn = now;
  const unsigned code = key->hardware_keycode;
  if (key->type == GDK_KEY_RELEASE) {
    if (!watch.hearsKeyboard) watch.filter.KeyWentUp(code);
    // A screen reader has had the let-go already and presents what comes now after it.
    if (watch.filter.TakeRelease(code) && watch.onRepeatedKeyLetGo) watch.onRepeatedKeyLetGo();
    return FALSE;
  }
  if (!watch.hearsKeyboard && !watch.filter.IsDown(code)) watch.filter.KeyWentDown(code);
  return watch.filter.TakePress(code) ? FALSE : TRUE;
}

}  // namespace

// Key snoopers are deprecated for widgets, which have their own key signals; a program-wide
// view of the keys has no other hook in GTK 3.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
BoxKeyWatch::BoxKeyWatch(BoxKeyFilter& keyFilter) : filter(keyFilter) {
  if (Display* display = X11Display(); display != nullptr && WatchRawKeys(display)) {
    gdk_window_add_filter(nullptr, OnXEvent, this);
    hearsKeyboard = true;
  }
  snooper_ = gtk_key_snooper_install(OnKeySnoop, this);
}

BoxKeyWatch::~BoxKeyWatch() {
  gtk_key_snooper_remove(snooper_);
  if (hearsKeyboard) gdk_window_remove_filter(nullptr, OnXEvent, this);
}
G_GNUC_END_IGNORE_DEPRECATIONS

bool BoxKeyWatch::ScreenReaderBehind() const {
  return std::chrono::steady_clock::now() - lateHandOn < kCatchingUp;
}

bool BoxKeyWatch::KeysUpAndHandedOn() const {
  return !filter.AnyDown() && !gdk_events_pending();
}

std::optional<std::set<unsigned>> BoxKeyWatch::KeysDownNow() const {
  Display* display = X11Display();
  if (display == nullptr) return std::nullopt;
  char keymap[32];
  XQueryKeymap(display, keymap);
  std::set<unsigned> down;
  for (unsigned code = 0; code < 256; ++code) {
    if (keymap[code / 8] & (1 << (code % 8))) down.insert(code);
  }
  return down;
}

}  // namespace quenbo::linux_platform
