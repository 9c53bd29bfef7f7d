#pragma once
// Shows a person what the simulated ad network is doing: a full-screen panel
// with a countdown and a close control while an interstitial, rewarded or
// app-open ad shows, the banner strip and the MREC where they were created.
#include <optional>

#include "engine/window/screen.h"
#include "platform/ad_areas.h"
#include "platform/ads.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace engine {

class AdOverlayView : public Component {
 public:
  Handle<GameObject> fullscreen;
  Handle<Text> title;
  Handle<Text> countdown;
  Handle<UiRect> banner;
  Handle<UiRect> mrec;

  // The close control: the showing ad ends now.
  void Close();

 protected:
  void OnLateFrame() override;
};

// The anchors and pivot of a banner or MREC view shown at `position`: (x, y)
// of 0, 0.5 or 1, the view's rectangle touching that corner or edge of the
// overlay's canvas.
Vector2 AdViewAnchor(AdViewPosition position);

// The banner's and the MREC's places on `screen` (see platform/ad_areas.h).
std::optional<AdViewAreas> AdViewAreasOn(const ScreenInfo& screen);

}  // namespace engine
