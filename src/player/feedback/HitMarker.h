#pragma once
// The mark that pops at the crosshair when a shot lands: an X for a hit, a
// heavier X worded "HEAD" for a head shot, and one worded "KILL" when a
// soldier dies. Bullets report their hits during the frame; the marker shows
// the strongest of the frame in its late hook, once the kill count is known.
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

enum class HitMarkKind { None, Hit, Kill, HeadShot };

// The mark one frame earns: a head shot over a kill over a hit.
HitMarkKind StrongestMark(bool hit, bool headShot, bool kill);

// How a mark reads: its glyph, its word (empty for a plain hit), its colour and
// its size relative to a plain hit's.
struct HitMarkLook {
  std::string_view glyph;
  std::string_view word;
  Color color;
  float scale = 1.0f;
};
HitMarkLook LookOf(HitMarkKind kind);

class HitMarker : public Component {
 public:
  static inline Handle<HitMarker> instance;

  Handle<Text> Glyph;
  Handle<Text> Word;
  // Dark copies just behind, so the mark reads on sand and snow alike.
  Handle<Text> GlyphShadow;
  Handle<Text> WordShadow;
  float ShowSeconds = 0.35f;
  float PopSeconds = 0.08f;

  // A bullet struck a soldier (or a tank); `head` for a head collider.
  static void ReportHit(bool head);

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void Show(HitMarkKind kind);
  void Fade();

  bool hit_this_frame_ = false;
  bool head_this_frame_ = false;
  int kills_seen_ = 0;
  float shown_at_ = -1.0f;
  HitMarkLook look_{};
};
