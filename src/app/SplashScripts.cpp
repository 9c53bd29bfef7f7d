/*
 * Keeps the screen awake and fills a slider from 0 to 100 in a sequence that runs across frames.
 */
#include "app/SplashScripts.h"

#include "platform/application.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"

namespace {
const SceneName<SplashScripts> kMainMenu("MainMenu");
}  // namespace

void SplashScripts::OnStart() {
  Screen::setSleepTimeout(Screen::NeverSleep);
  if (Slider* bar = _splashslider.get()) {
    bar->setMaxValue(100.0f);
    bar->setMinValue(0.0f);
    bar->setValue(bar->minValue());
  }
  StartSequence(Splash(kMainMenu));
}

Sequence SplashScripts::Splash(std::string /*scene: the bar only fills*/) {
  co_await Wait(2.0f);
  while (Slider* bar = _splashslider.get()) {
    // Whole steps of 1 from 0 land on exactly 100 in floats, so equality ends the loop after 100
    // steps.
    if (bar->value() == bar->maxValue()) break;
    bar->setValue(bar->value() + 1.0f);
    co_await NextFrame();
  }
}

REFLECT_TYPE(SplashScripts) {
  type.Field("_splashslider", &SplashScripts::_splashslider).Field("load", &SplashScripts::load);
}
