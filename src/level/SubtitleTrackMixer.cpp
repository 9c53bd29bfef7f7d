/*
 * Each frame, reduces the track's weighted inputs to one text and one opacity and writes both to
 * the bound label.
 */
#include "level/SubtitleTrackMixer.h"

#include <string>
#include <utility>

#include "level/SubtitleBehaviour.h"
#include "platform/ui.h"

void SubtitleTrackMixer::ProcessFrame(const Playable& playable, const FrameInfo&, Object* playerData) {
  Text* label = dynamic_cast<Text*>(playerData);
  if (!label || !label->richText) return;
  std::string text;
  float alpha = 0.0f;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    const float weight = playable.GetInputWeight(i);
    if (weight <= 0.0f) continue;
    const ScriptPlayable<SubtitleBehaviour> input(playable.GetInput(i));
    if (const SubtitleBehaviour* clip = input.GetBehaviour()) {
      // Inputs overwrite each other instead of blending: with weights 0.7 then 0.3, the second
      // text shows at opacity 0.3.
      text = clip->subtitleText;
      alpha = weight;
    }
  }
  label->setText(std::move(text));
  label->color = Color{1.0f, 1.0f, 1.0f, alpha};
}
