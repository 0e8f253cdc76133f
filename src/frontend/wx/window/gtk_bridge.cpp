/*
 * Connects wxWidgets windows to GTK and GLib directly. A frame's raw GDK key presses reach a key
 * filter before normal handling. SIGINT and SIGTERM become main-loop callbacks. A list box's inner
 * tree view gets an accessible name.
 */
#include "gtk_bridge.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/listbox.h>

namespace quenbo::linux_frontend {

namespace {

// Maps only the Shift, Control and Alt (Mod1) bits onto wxWidgets flags and ignores the other
// state bits.
int WxModifiers(guint state) {
  return ((state & GDK_SHIFT_MASK) ? wxMOD_SHIFT : 0) |
         ((state & GDK_CONTROL_MASK) ? wxMOD_CONTROL : 0) |
         ((state & GDK_MOD1_MASK) ? wxMOD_ALT : 0);
}

// "event" runs before "key-press-event", where wxWidgets and GTK start handling the key.
gboolean OnFrameEvent(GtkWidget*, GdkEvent* event, gpointer filter) {
  // Events that are not key presses return FALSE, so GTK goes on handling them as usual.
  if (event->type != GDK_KEY_PRESS) return FALSE;
  const GdkEventKey& key = event->key;
  // The main Enter key and the keypad Enter key both count as Return.
  const bool isReturn = key.keyval == GDK_KEY_Return || key.keyval == GDK_KEY_KP_Enter;
  return (*static_cast<FrameKeyFilter*>(filter))(isReturn ? WXK_RETURN : WXK_NONE,
                                                   WxModifiers(key.state));
}

// G_SOURCE_CONTINUE keeps the source installed, so each later signal runs the callback again.
gboolean OnTerminationSignal(gpointer onSignal) {
(*static_cast<std::function<void()>*>(onSignal))();
  return G_SOURCE_CONTINUE;
}

}  // namespace

// onSignal_ is declared before both sources, so it is built before GLib receives its address.
TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)),
      interruptSource_(g_unix_signal_add(SIGINT, OnTerminationSignal, &onSignal_)),
      terminateSource_(g_unix_signal_add(SIGTERM, OnTerminationSignal, &onSignal_)) {}

// Removing both sources stops GLib from calling into onSignal_ once this object is gone.
TerminationSignals::~TerminationSignals() {
  g_source_remove(interruptSource_);
  g_source_remove(terminateSource_);
}

void FilterFrameKeys(wxFrame& frame, FrameKeyFilter& filter) {
  g_signal_connect(frame.GetHandle(), "event", G_CALLBACK(OnFrameEvent), &filter);
}

void SetAccessibleName(wxListBox& list, const wxString& name) {
  // The accessible object is taken from the list's inner GTK tree view, and the name is passed to
  // it as UTF-8.
  AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(list.m_treeview));
  atk_object_set_name(accessible, name.utf8_str());
}

}  // namespace quenbo::linux_frontend
