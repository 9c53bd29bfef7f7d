/*
 * Holds handles to the enabled canvases per Services context and derives the drawing order from
 * them on demand. Registration order carries no meaning: each query filters the list, then sorts
 * it afresh, so changes to sorting order or hierarchy show at the next call.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/ui/layout.h"
#include "platform/transform.h"

namespace engine {
namespace {

struct Canvases {
  std::vector<Handle<Canvas>> registered;
};
std::vector<Handle<Canvas>>& Registered() { return Services::Current().Get<Canvases>().registered; }

// Sibling indices from the root down: compares as hierarchy order.
std::vector<int> HierarchyKey(const GameObject& object) {
  // Collected from the object upwards, then reversed so the root's index is compared first. Keys
  // {1, 5}, {2}, {2, 0} sort in that order: a parent comes before its children.
  std::vector<int> key;
  for (const Transform* t = &object.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

void RegisterCanvas(Canvas& canvas) {
  auto& all = Registered();
  std::erase_if(all, [](const Handle<Canvas>& h) { return !h; });
  if (std::find(all.begin(), all.end(), &canvas) == all.end()) all.emplace_back(&canvas);
}

void UnregisterCanvas(Canvas& canvas) {
  std::erase_if(Registered(), [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

std::vector<Canvas*> CanvasesInDrawOrder() {
  struct Entry {
    Canvas* canvas;
    bool world_space;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  for (const Handle<Canvas>& h : Registered()) {
    Canvas* canvas = h.get();
    // Nested canvases are left out here, as only a hierarchy's root canvas counts.
    if (!canvas || !canvas->isActiveAndEnabled() || RootCanvasOf(canvas->gameObject()) != canvas) continue;
    // The key is built once per canvas, sparing the sort a climb through the parents at each
    // comparison.
    entries.push_back({canvas, canvas->renderMode == CanvasRenderMode::WorldSpace, HierarchyKey(canvas->gameObject())});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.world_space != b.world_space) return !a.world_space;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

}  // namespace engine
