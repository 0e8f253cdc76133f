#pragma once

#include <wx/string.h>

class wxWindow;

namespace quenbo::linux_platform {

// Shows a text in a window of its own, beside the game: the whole text in a read-only field
// that has the focus at its start, so a screen reader reads it line by line. Escape or the
// button closes it. A box already open is brought forward instead of a second one.
void ShowReadmeBox(wxWindow* parent, const wxString& title, const wxString& text);

}  // namespace quenbo::linux_platform
