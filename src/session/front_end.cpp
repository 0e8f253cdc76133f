/*
 * Builds and destroys the App behind a handle whose deleter is defined here, where App is
 * complete, so that front ends never need App's definition.
 */
#include "session/front_end.h"

#include "session/app.h"

namespace quenbo {

void AppDeleter::operator()(App* app) const { delete app; }

AppHandle MakeApp(Ui& ui, Audio& audio, Clock& clock, Random& random, Files& files,
                  SealedFiles& sealedFiles) {
  AppHandle app(new App(ui, audio, clock, random, files, sealedFiles));
  // The new state is given its start shape before the handle is handed out.
  AllocateAppState(app->state);
  return app;
}

}  // namespace quenbo
