#include "games/shooting/shooting.h"

namespace quenbo {

void OnShootingKey(App&, std::int32_t, std::int32_t) {}
void SetAim(App&, std::int32_t) {}
void Shoot(App&) {}
void Reload(App&) {}
void BeginBusy(App&, std::int32_t) {}
void OnBusyTimer(App&) {}

}  // namespace quenbo
