/*
 * Limits GDK to X11 unless GDK_BACKEND already names a backend.
 */
#include "window/display_backend.h"

#include <gdk/gdk.h>

#include <cstdlib>

namespace quenbo::linux_platform {

void PreferX11Backend() {
  if (std::getenv("GDK_BACKEND") == nullptr) gdk_set_allowed_backends("x11");
}

}  // namespace quenbo::linux_platform
