/*
 * Climbs from the object itself through its parents until one carries a listed tag; an empty list
 * matches nothing.
 */
#include "bot/tagged.h"

#include <algorithm>

#include "platform/game_object.h"

bool TaggedAbove(const GameObject& object, const std::vector<std::string>& tags) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (std::find(tags.begin(), tags.end(), at->gameObject().tag()) != tags.end()) return true;
  }
  return false;
}
