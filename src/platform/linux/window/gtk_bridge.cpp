/*
 * Connects the wxWidgets frame to the GTK, GDK and Xlib beneath it. Key filters hang on the
 * frame's "event" signal. A replacement GDK event handler diverts the frame's close requests and
 * stamps when each key dispatch begins. GLib sources catch termination signals, and Xlib's I/O
 * error handler catches a lost display. The key timestamp and the display-lost callback live in
 * file globals shared across calls. The accessibility helpers reach the ATK objects of focused or
 * named GTK widgets.
 */
#include "window/gtk_bridge.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <wx/frame.h>
#include <wx/listbox.h>

namespace quenbo::linux_platform {

namespace {

int WxModifiers(guint state) {
  return ((state & GDK_SHIFT_MASK) ? wxMOD_SHIFT : 0) |
         ((state & GDK_CONTROL_MASK) ? wxMOD_CONTROL : 0) |
         ((state & GDK_MOD1_MASK) ? wxMOD_ALT : 0);
}

// "event" runs before "key-press-event", where wxWidgets and GTK start handling the key.
gboolean OnFrameEvent(GtkWidget*, GdkEvent* event, gpointer filter) {
  // Only presses go to the filter; releases and other events continue to GTK. For example KP_Enter
  // with Shift reaches it as WXK_RETURN with wxMOD_SHIFT.
  if (event->type != GDK_KEY_PRESS) return FALSE;
  const GdkEventKey& key = event->key;
  const bool isReturn = key.keyval == GDK_KEY_Return || key.keyval == GDK_KEY_KP_Enter;
  const int wxKeyCode = isReturn ? WXK_RETURN : key.keyval == GDK_KEY_Escape ? WXK_ESCAPE : WXK_NONE;
  return (*static_cast<FrameKeyFilter*>(filter))(wxKeyCode, WxModifiers(key.state));
}

// The enabled, shown button under `widget` whose mnemonic is `keyval`, or none.
GtkWidget* ButtonWithMnemonic(GtkWidget* widget, guint keyval) {
  // An insensitive or unmapped widget hides its whole subtree, so a button inside a hidden panel
  // never matches.
  if (!gtk_widget_is_sensitive(widget) || !gtk_widget_get_mapped(widget)) return nullptr;
  if (GTK_IS_BUTTON(widget)) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
    return GTK_IS_LABEL(label) && gtk_label_get_mnemonic_keyval(GTK_LABEL(label)) == keyval
               ? widget
               : nullptr;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = ButtonWithMnemonic(GTK_WIDGET(child->data), keyval);
  }
  g_list_free(children);
  return found;
}

gboolean OnFrameMnemonic(GtkWidget* frame, GdkEvent* event, gpointer) {
  if (event->type != GDK_KEY_PRESS) return FALSE;
  const GdkEventKey& key = event->key;
  const guint modifiers = key.state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK);
  // Exactly Alt: Shift or Control held with it lets the key through to GTK.
  if (modifiers != GDK_MOD1_MASK) return FALSE;
  GtkWidget* button = ButtonWithMnemonic(frame, gdk_keyval_to_lower(key.keyval));
  if (button == nullptr) return FALSE;
  gtk_button_clicked(GTK_BUTTON(button));
  // TRUE ends the event here, so a menu with the same mnemonic never opens.
  return TRUE;
}

struct CloseRoute {
  GtkWidget* frame;
  std::function<void()>* onRequest;
};

// Sees every event before GTK does: GTK drops a close request for a window that a modal box
// keeps from input.
std::chrono::steady_clock::time_point keyDispatchStart;

void Dispatch(GdkEvent* event) {
  if (event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) {
    // Only key events move the timestamp that KeyDispatchStart reports; it is taken before GTK
    // runs the event.
    keyDispatchStart = std::chrono::steady_clock::now();
  }
  gtk_main_do_event(event);
}

void RouteEvent(GdkEvent* event, gpointer route) {
  const auto& to = *static_cast<CloseRoute*>(route);
  // The frame's delete event goes only to onRequest; GTK never sees it, so its own close handling
  // does not run for it.
  if (event->type == GDK_DELETE && event->any.window == gtk_widget_get_window(to.frame)) {
    (*to.onRequest)();
    return;
  }
  Dispatch(event);
}

gboolean OnTerminationSignal(gpointer onSignal) {
  (*static_cast<std::function<void()>*>(onSignal))();
  // Keeping the source lets each later signal run onSignal again.
  return G_SOURCE_CONTINUE;
}

// Xlib's error handler takes no context of its own, so the one handler lives here.
std::function<void()> onDisplayLost;

int OnDisplayConnectionError(Display*) {
  if (onDisplayLost) onDisplayLost();
  // _exit skips atexit handlers and static destructors.
  _exit(0);  // Xlib must not be called again, nor anything that might
}

}  // namespace

// Each source holds the address of onSignal_, which is declared first and so already built;
// copying is deleted so that address stays valid.
TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)),
      interruptSource_(g_unix_signal_add(SIGINT, OnTerminationSignal, &onSignal_)),
      terminateSource_(g_unix_signal_add(SIGTERM, OnTerminationSignal, &onSignal_)),
      hangUpSource_(g_unix_signal_add(SIGHUP, OnTerminationSignal, &onSignal_)) {}

TerminationSignals::~TerminationSignals() {
  g_source_remove(interruptSource_);
  g_source_remove(terminateSource_);
  g_source_remove(hangUpSource_);
}

void RouteCloseRequests(wxFrame& frame, std::function<void()>& onRequest) {
  // GDK frees the previous handler's data through its destroy function when another handler is
  // set, so StopRoutingCloseRequests, or a second call, deletes this route.
  gdk_event_handler_set(RouteEvent, new CloseRoute{frame.GetHandle(), &onRequest},
                        [](gpointer route) { delete static_cast<CloseRoute*>(route); });
}

void StopRoutingCloseRequests() {
  gdk_event_handler_set([](GdkEvent* event, gpointer) { Dispatch(event); }, nullptr, nullptr);
}

void EndToolkitModalBoxes() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) &&
        gtk_window_get_modal(GTK_WINDOW(window))) {
      // The same response a dialog gets when the window manager closes it, so whoever runs the
      // dialog sees it as dismissed.
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free(windows);
}

void WhenDisplayIsLost(std::function<void()> onLost) {
  // On another backend nothing is installed and onLost is dropped.
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return;
  onDisplayLost = std::move(onLost);
  XSetIOErrorHandler(OnDisplayConnectionError);
}

void FilterFrameKeys(wxFrame& frame, FrameKeyFilter& filter) {
  g_signal_connect(frame.GetHandle(), "event", G_CALLBACK(OnFrameEvent), &filter);
}

void ClickButtonsByMnemonic(wxFrame& frame) {
  g_signal_connect(frame.GetHandle(), "event", G_CALLBACK(OnFrameMnemonic), nullptr);
}

std::chrono::steady_clock::time_point KeyDispatchStart() { return keyDispatchStart; }

bool DescribeFocusedControlOfBox(const wxString& text) {
  GList* windows = gtk_window_list_toplevels();
  bool described = false;
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    const bool box = gtk_window_get_transient_for(window) != nullptr;
    // Only a window transient for another and active has its focus described; several such windows
    // would all be given the text.
    GtkWidget* focus = box && gtk_window_is_active(window) ? gtk_window_get_focus(window) : nullptr;
    if (focus == nullptr) continue;
    AtkObject* accessible = gtk_widget_get_accessible(focus);
    // ATK tells nobody of a control's first description.
    if (accessible->description == nullptr) atk_object_set_description(accessible, "");
    atk_object_set_description(accessible, text.utf8_str());
    described = true;
  }
  g_list_free(windows);
  return described;
}

void SetAccessibleName(wxListBox& list, const wxString& name) {
  // wxGTK builds a list box as a scrolled window around the tree view that takes the focus.
  GtkWidget* treeView = gtk_bin_get_child(GTK_BIN(list.GetHandle()));
  if (!GTK_IS_TREE_VIEW(treeView)) return;
  AtkObject* accessible = gtk_widget_get_accessible(treeView);
  atk_object_set_name(accessible, name.utf8_str());
}

}  // namespace quenbo::linux_platform
