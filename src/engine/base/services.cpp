/*
 * Keeps track of which set of services is current and takes a set apart in the reverse of the
 * order in which its services were made.
 */
#include "engine/base/services.h"

namespace engine {

namespace {
// Never destroyed: what static destructors reach at exit must still be there.
Services& ProcessServices() {
  static Services* services = new Services;
  return *services;
}
Services* g_current = nullptr;
}  // namespace

Services::~Services() {
  // Runs while this set may still be current, so a service's destructor that asks for Current()
  // still reaches it.
  Clear();
  if (g_current == this) g_current = nullptr;
}

void Services::Clear() {
  while (!made_.empty()) {
    const std::size_t index = made_.back();
    made_.pop_back();
    // The slot is emptied before the service dies at the end of this pass. A service made by that
    // destructor is added to made_, so this same loop destroys it too.
    std::unique_ptr<SlotBase> going = std::move(slots_[index]);
  }
}

Services& Services::Current() { return g_current ? *g_current : ProcessServices(); }

Services* Services::MakeCurrent(Services* services) {
  Services* before = g_current;
  g_current = services;
  return before;
}

// The numbering is shared by all sets, so a type has the same index in each, and a set's slots_
// can hold empty gaps.
std::size_t Services::NextIndex() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace engine
