/*
 * Mirrors the simulated ad network onto UI objects in each late frame, and works out where a
 * banner and an MREC would sit on a given screen. Both paths take their anchors from one position
 * table, so the live views and the computed areas follow the same rule. No ad state is kept here:
 * the close control only tells the network, and the panel then follows what the network reports.
 */
#include "engine/runtime/ad_overlay_view.h"

#include <algorithm>
#include <cmath>

#include "engine/sdk/simulated_ad_network.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/layout.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {

namespace {
// Null when the active SDK is of another type; the callers then leave everything as it is.
SimulatedAdNetwork* Network() { return dynamic_cast<SimulatedAdNetwork*>(&AdSdk::Get()); }

const char* Headline(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "App-open ad";
    default: return "Interstitial ad";
  }
}

// Anchors and pivot share one point and the offset is zero, so {0.5, 1} puts the middle of the
// view's top edge on the middle of its parent's top edge. With no view, the object is only
// deactivated and keeps its last placement.
void Place(UiRect* rect, const AdViewState* view) {
  if (!rect) return;
  rect->gameObject().SetActive(view && view->visible());
  if (!view) return;
  const Vector2 anchor = AdViewAnchor(view->position);
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = Vector2::zero();
}

// The first visible match in the network's order wins when several views share a format.
const AdViewState* VisibleView(const SimulatedAdNetwork& network, AdFormat format) {
  for (const AdViewState& view : network.Views()) {
    if (view.format == format && view.visible()) return &view;
  }
  return nullptr;
}
}  // namespace

Vector2 AdViewAnchor(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft: return {0.0f, 1.0f};
    case AdViewPosition::TopCenter: return {0.5f, 1.0f};
    case AdViewPosition::TopRight: return {1.0f, 1.0f};
    case AdViewPosition::Centered: return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft: return {0.0f, 0.5f};
    case AdViewPosition::CenterRight: return {1.0f, 0.5f};
    case AdViewPosition::BottomLeft: return {0.0f, 0.0f};
    case AdViewPosition::BottomCenter: return {0.5f, 0.0f};
    case AdViewPosition::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Uses the fixed positions below, not those of views now showing, so it answers even before an ad
// exists. The first canvas whose overlay has both rectangles set decides; without one the result
// is empty.
std::optional<AdViewAreas> AdViewAreasOn(const ScreenInfo& screen) {
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    const auto* view = canvas->gameObject().GetComponent<AdOverlayView>();
    if (!view || !view->banner || !view->mrec) continue;
    const CanvasFrame frame = LayOutCanvas(*canvas, screen);
    auto area = [&](const UiRect& rect, AdViewPosition position) {
      const Vector2 anchor = AdViewAnchor(position);
      const RectAnchoring anchoring{anchor, anchor, anchor, Vector2::zero(), rect.sizeDelta};
      return frame.root.to_layer.Apply(PlaceRect(frame.root.rect, anchoring));
    };
    return AdViewAreas{area(*view->banner, AdViewPosition::TopCenter), area(*view->mrec, AdViewPosition::BottomLeft)};
  }
  return std::nullopt;
}

void AdOverlayView::Close() {
  if (SimulatedAdNetwork* network = Network()) network->CloseFullscreen();
}

void AdOverlayView::OnLateFrame() {
  const SimulatedAdNetwork* network = Network();
  if (!network) return;
  const auto showing = network->ShowingFullscreen();
  if (GameObject* panel = fullscreen.get()) panel->SetActive(showing.has_value());
  if (showing) {
    if (Text* t = title.get()) t->setText(Headline(showing->format));
    if (Text* c = countdown.get()) {
      // Rounding up makes 4.2 seconds read as 5, so 0 shows only once no time is left; the clamp
      // keeps a negative remainder from showing.
      const int left = static_cast<int>(std::ceil(std::max(0.0, showing->seconds_left)));
      c->setText((showing->format == AdFormat::Rewarded ? "Reward in " : "Closes in ") +
                 std::to_string(left) + " s");
    }
  }
  Place(banner.get(), VisibleView(*network, AdFormat::Banner));
  Place(mrec.get(), VisibleView(*network, AdFormat::MRec));
}

}  // namespace engine

std::optional<AdViewAreas> AdViewAreasOnScreen() { return engine::AdViewAreasOn(engine::Screen()); }

REFLECT_TYPE_NAMED(engine::AdOverlayView, "AdOverlayView") {
  type.Field("fullscreen", &engine::AdOverlayView::fullscreen)
      .Field("title", &engine::AdOverlayView::title)
      .Field("countdown", &engine::AdOverlayView::countdown)
      .Field("banner", &engine::AdOverlayView::banner)
      .Field("mrec", &engine::AdOverlayView::mrec)
      .Operation("Close", &engine::AdOverlayView::Close);
}
