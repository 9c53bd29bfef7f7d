/*
 * Fills a bar from elapsed frame time and restarts it whenever the object is enabled.
 */
#include "app/LoadingScreen.h"

#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/time.h"

void LoadingScreen::OnEnabled() {
  isloaded = false;
  if (Image* bar = loadingBar.get()) bar->setFillAmount(0.0f);
  targetProgress = 0.0f;
}

void LoadingScreen::OnStart() {
  if (Image* bar = loadingBar.get()) bar->setFillAmount(0.0f);
}

void LoadingScreen::OnFrame() {
  if (isloaded) return;
  Image* bar = loadingBar.get();
  if (!bar) return;
  // At the default speed of 0.5 the bar fills in about 2 s. Fullness is tested before adding, so
  // isloaded turns true on the frame after the bar reaches 1.
  if (bar->fillAmount() < 1.0f) {
    targetProgress += loadSpeed * Time::deltaTime();
    bar->setFillAmount(Math::Clamp(targetProgress, 0.0f, 1.0f));
  } else {
    isloaded = true;
  }
}

REFLECT_TYPE(LoadingScreen) {
  type.Field("loadingBar", &LoadingScreen::loadingBar)
      .Field("loadSpeed", &LoadingScreen::loadSpeed)
      .Field("targetProgress", &LoadingScreen::targetProgress)
      .Field("isloaded", &LoadingScreen::isloaded);
}
