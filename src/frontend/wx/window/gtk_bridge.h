#pragma once

#include <functional>

class wxFrame;
class wxListBox;
class wxString;

namespace quenbo::linux_frontend {

// Sees every key the frame is about to handle, before its menus, shortcuts or focused control
// do. Return keys arrive as WXK_RETURN (GTK list boxes never report them to wxWidgets), every
// other key as WXK_NONE. Returning true takes the key away from the window.
using FrameKeyFilter = std::function<bool(int wxKeyCode, int wxModifiers)>;

// The filter must outlive the frame.
void FilterFrameKeys(wxFrame& frame, FrameKeyFilter& filter);

// The name a screen reader says for the list box when it takes the focus.
void SetAccessibleName(wxListBox& list, const wxString& name);

}  // namespace quenbo::linux_frontend
