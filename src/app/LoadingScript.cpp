/*
 * Advances a timer each frame, mirrors it in the slider and the text, and requests the scene once
 * duration has passed. Enabling the object again restarts the count.
 */
#include "app/LoadingScript.h"

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/time.h"

void LoadingScript::OnEnabled() {
  isPlay = true;
  timer = 0.0f;
  if (Slider* bar = _loadingSlider.get()) bar->setValue(0.0f);
}

void LoadingScript::OnStart() { isPlay = true; }

void LoadingScript::OnFrame() {
  if (!isPlay) return;
  timer += Time::deltaTime();
  // With the default 5 s, 2 s elapsed gives 0.4 and the text 40%.
  float value = Math::Clamp(timer / duration, 0.0f, 1.0f);
  if (Slider* bar = _loadingSlider.get()) {
    bar->setValue(value);
    // Read back so that the text agrees with what the slider actually holds.
    value = bar->value();
  }
  if (Text* text = Loadingtxt.get()) text->setText(Format::Fixed(value * 100.0f, 0) + "%");
  if (timer >= duration) {
    gameObject().SetActive(false);
    SceneManager::LoadSceneAsync(LoadingScene);
    // Stops further frames from requesting the scene again until OnEnabled rearms it.
    isPlay = false;
    timer = 0.0f;
  }
}

REFLECT_TYPE(LoadingScript) {
  type.Field("_loadingSlider", &LoadingScript::_loadingSlider)
      .Field("Loadingtxt", &LoadingScript::Loadingtxt)
      .Field("LoadingScene", &LoadingScript::LoadingScene)
      .Field("isPlay", &LoadingScript::isPlay)
      .Field("timer", &LoadingScript::timer)
      .Field("duration", &LoadingScript::duration);
}
