#pragma once

namespace quenbo::linux_platform {

// Makes GTK open its window on X (XWayland on a Wayland desktop), where the held-key filter
// and the watch for a lost display work, unless the player chose a backend with GDK_BACKEND.
// Must run before the toolkit starts. The environment is left as it is, so the programs the
// game opens (the guide's reader) start as they would anywhere else.
void PreferX11Backend();

}  // namespace quenbo::linux_platform
