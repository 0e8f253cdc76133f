/*
 * Starts xdg-open on the file without waiting, then learns from a GLib child watch on the main
 * loop whether it succeeded.
 */
#include "window/desktop_opener.h"

#include <glib.h>

namespace quenbo::linux_platform {

namespace {

void OnOpenerEnded(GPid opener, gint waitStatus, gpointer onFailure) {
  auto* failed = static_cast<std::function<void()>*>(onFailure);
  g_spawn_close_pid(opener);
  if (!g_spawn_check_wait_status(waitStatus, nullptr)) (*failed)();
  // The heap copy of the callback made by OpenOnDesktop is freed here, after its one use.
  delete failed;
}

}  // namespace

bool OpenOnDesktop(const std::filesystem::path& file, std::function<void()> onFailure) {
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(file.c_str()), nullptr};
  GPid opener = 0;
  // Without reaping, the exit status stays for the watch.
  if (!g_spawn_async(nullptr, argv, nullptr,
                     static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                     nullptr, nullptr, &opener, nullptr)) {
    return false;
  }
  g_child_watch_add(opener, OnOpenerEnded, new std::function<void()>(std::move(onFailure)));
  return true;
}

}  // namespace quenbo::linux_platform
