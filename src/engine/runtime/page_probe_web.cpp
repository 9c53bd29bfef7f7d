// What the page (and its browser tests) may ask the running game, as JSON
// text: where a finger would press a caption, which way the main camera looks.
//   salvo_probe("caption:PLAY")  {"x": .., "y": ..} pixels from the bottom left, or null
//   salvo_probe("camera")        {"forward": [x, y, z]}, or null
//   salvo_probe("int:KEY")       the stored integer, or null when the key is not set
#include <emscripten.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/layout.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/ui_reach.h"

namespace {

nlohmann::json Probe(std::string_view what) {
  if (what.rfind("caption:", 0) == 0) {
    const Button* button = PressableButtonCaptioned(what.substr(8));
    if (!button) return nullptr;
    const auto rect = engine::ScreenRectOf(button->gameObject());
    if (!rect) return nullptr;
    return {{"x", rect->center().x}, {"y", rect->center().y}};
  }
  if (what == "camera") {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vector3 forward = camera->transform().forward();
    return {{"forward", {forward.x, forward.y, forward.z}}};
  }
  if (what.rfind("int:", 0) == 0) {
    const std::string_view key = what.substr(4);
    if (!Prefs::HasKey(key)) return nullptr;
    return Prefs::GetInt(key);
  }
  return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* salvo_probe(const char* what) {
  static std::string answer;
  answer = Probe(what).dump();
  return answer.c_str();
}
