#pragma once

#include <optional>

#include <wx/string.h>

class wxWindow;

namespace quenbo::linux_platform {

// A modal box that asks for one line of text: the whole prompt above the entry, OK and Cancel.
// Return in the entry confirms at once; Escape cancels. Returns the typed text, or none when
// the box was cancelled.
std::optional<wxString> AskForText(wxWindow* parent, const wxString& prompt,
                                   const wxString& caption, const wxString& initialText);
// What the entry of the box being asked holds now; none when no box is open.
std::optional<wxString> TextOfOpenInputBox();

}  // namespace quenbo::linux_platform
