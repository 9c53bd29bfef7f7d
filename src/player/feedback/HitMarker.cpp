/*
 * Gathers the hits reported during a frame, compares the kill count with the last one seen, and
 * shows a single mark for the strongest event. ReportHit only sets flags; OnLateFrame reads and
 * clears them, calls Show to set the texts and start time, then Fade to set colour and scale. A
 * negative shown_at_ means that no mark is up.
 */
#include "player/feedback/HitMarker.h"

#include <utility>

#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "player/feedback/FeedbackColours.h"

namespace {
constexpr float kPopScale = 1.6f;
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.7f};
}  // namespace

HitMarkKind StrongestMark(bool hit, bool headShot, bool kill) {
  if (headShot) return HitMarkKind::HeadShot;
  if (kill) return HitMarkKind::Kill;
  return hit ? HitMarkKind::Hit : HitMarkKind::None;
}

// The texts are views of string literals, which is why look_ can keep them. Text built at run time
// would leave it with dangling views.
HitMarkLook LookOf(HitMarkKind kind) {
  switch (kind) {
    case HitMarkKind::HeadShot:
      return {"\u2716", "HEAD", feedback_colours::HeadShotMark(), 1.45f};
    case HitMarkKind::Kill:
      return {"\u2716", "KILL", feedback_colours::KillMark(), 1.25f};
    case HitMarkKind::Hit:
      return {"\u2715", "", feedback_colours::HitMark(), 1.0f};
    case HitMarkKind::None:
      break;
  }
  return {"", "", Color::clear(), 0.0f};
}

void HitMarker::ReportHit(bool head) {
  HitMarker* marker = instance.get();
  if (!marker) return;
  marker->hit_this_frame_ = true;
  // Keeps an earlier head shot when another bullet reports a body hit in the same frame.
  marker->head_this_frame_ = marker->head_this_frame_ || head;
}

void HitMarker::OnCreated() { instance = this; }

void HitMarker::OnStart() {
  // Starts from the present count, so kills made before this component started do not show as new.
  kills_seen_ = Variables::Kills;
  Show(HitMarkKind::None);
}

// Real time: the last kill's slow motion must not stretch the mark.
void HitMarker::OnLateFrame() {
  // A new level starts its count again.
  if (Variables::Kills < kills_seen_) kills_seen_ = Variables::Kills;
  // Several kills in one frame still make one mark, since only the rise matters and not its size.
  const bool killed = Variables::Kills > kills_seen_;
  kills_seen_ = Variables::Kills;
  const HitMarkKind kind = StrongestMark(hit_this_frame_, head_this_frame_, killed);
  // Cleared after being read, so each report counts once. One that arrives later in the frame
  // waits for the next late hook.
  hit_this_frame_ = head_this_frame_ = false;
  // A frame without a hit leaves the current mark to fade, while a new event replaces it even with
  // a weaker kind.
  if (kind != HitMarkKind::None) Show(kind);
  Fade();
}

void HitMarker::Show(HitMarkKind kind) {
  look_ = LookOf(kind);
  shown_at_ = kind == HitMarkKind::None ? -1.0f : Time::unscaledTime();
  for (Text* glyph : {Glyph.get(), GlyphShadow.get()}) {
    if (glyph) glyph->setText(std::string(look_.glyph));
  }
  for (Text* word : {Word.get(), WordShadow.get()}) {
    if (word) word->setText(std::string(look_.word));
  }
}

void HitMarker::Fade() {
  if (shown_at_ < 0.0f) return;
  const float age = Time::unscaledTime() - shown_at_;
  if (age >= ShowSeconds) {
    Show(HitMarkKind::None);
    return;
  }
  // The mark starts at 1.6 times its size and settles: 0.04 s into a 0.08 s pop it stands at 1.3
  // times.
  const float pop = Math::Lerp(kPopScale, 1.0f, age / PopSeconds);
  // The clamp holds full opacity during the pop, and the fade fills the time left. With 0.35 s
  // shown and a 0.08 s pop, an age of 0.215 s gives 0.5.
  const float opacity = 1.0f - Math::Clamp01((age - PopSeconds) / (ShowSeconds - PopSeconds));
  Color color = look_.color;
  color.a *= opacity;
  Color shadow = kShadow;
  shadow.a *= opacity;
  const Vector3 scale = Vector3::one() * (look_.scale * pop);
  for (auto [text, tint] : {std::pair{Glyph.get(), color}, std::pair{GlyphShadow.get(), shadow}}) {
    if (!text) continue;
    text->color = tint;
    text->transform().setLocalScale(scale);
  }
  // The words fade with the glyph but are not scaled by the pop.
  if (Text* word = Word.get()) word->color = color;
  if (Text* word = WordShadow.get()) word->color = shadow;
}

REFLECT_TYPE(HitMarker) {
  type.Field("Glyph", &HitMarker::Glyph)
      .Field("Word", &HitMarker::Word)
      .Field("GlyphShadow", &HitMarker::GlyphShadow)
      .Field("WordShadow", &HitMarker::WordShadow)
      .Field("ShowSeconds", &HitMarker::ShowSeconds)
      .Field("PopSeconds", &HitMarker::PopSeconds);
}
