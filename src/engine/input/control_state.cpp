/*
 * Gathers presses, axis levels and motion from several sources and turns them into values that
 * stay fixed for a frame. Writers change the holders, levels and pending deltas; Latch then
 * computes the held, went-down, raw and standard values that the queries read, so a write to them
 * shows after the next Latch. Sources are told apart by address, and Latch calls into those with
 * an axis level, so a source must be released before it is destroyed.
 */
#include "engine/input/control_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/services.h"
#include "platform/math.h"

namespace engine {

namespace {
// Finds by string_view and builds a std::string only when the name is new, adding an empty entry
// for it.
template <class Map>
auto& Entry(Map& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
  return it->second;
}

// For queries: an unknown name gives null and adds nothing to the map.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void ControlState::Switch::Press(const ControlSource& source) {
  // A source holds a switch once however often it presses, so a single Release lets go.
  if (std::find(holders.begin(), holders.end(), &source) != holders.end()) return;
  // A second source pressing an already held switch makes no new press.
  if (holders.empty()) pressed_since_latch = true;
  holders.push_back(&source);
}

void ControlState::Switch::Release(const ControlSource& source) { std::erase(holders, &source); }

void ControlState::Switch::Latch() {
  went_down = pressed_since_latch;
  // A tap pressed and released between two latches still reads as held for one frame; the next
  // Latch clears it.
  held = pressed_since_latch || !holders.empty();
  pressed_since_latch = false;
}

void ControlState::Axis::Latch(float unscaled_delta, const AxisSmoothing& smoothing) {
  float strongest = 0.0f;
  float strongest_device = 0.0f;
  for (const auto& [source, level] : levels) {
    // The level of greatest magnitude wins with its sign, and levels aren't summed: 0.4 and -0.9
    // give -0.9. On a tie the earlier entry stays.
    if (std::fabs(level) > std::fabs(strongest)) strongest = level;
    if (source->kind() == SourceKind::Device && std::fabs(level) > std::fabs(strongest_device))
      strongest_device = level;
  }
  // Deltas count for one latch and are added unclamped, so raw can go beyond 1.
  raw = strongest + pending_delta;
  pending_delta = 0.0f;
  // Follows device levels alone; on-screen sources and deltas leave it untouched.
  standard = SmoothAxis(standard, strongest_device, unscaled_delta, smoothing);
}

void ControlState::Press(VirtualKey key, const ControlSource& source) {
  keys_[static_cast<std::size_t>(key)].Press(source);
}

void ControlState::Release(VirtualKey key, const ControlSource& source) {
  keys_[static_cast<std::size_t>(key)].Release(source);
}

void ControlState::Press(KeyCode key, const ControlSource& source) {
  keyboard_[static_cast<std::size_t>(key)].Press(source);
}

void ControlState::Release(KeyCode key, const ControlSource& source) {
  keyboard_[static_cast<std::size_t>(key)].Release(source);
}

void ControlState::PressButton(std::string_view button, const ControlSource& source) {
  Entry(buttons_, button).Press(source);
}

void ControlState::ReleaseButton(std::string_view button, const ControlSource& source) {
  // Looks the name up without Entry, so releasing an unknown button doesn't create it.
  if (auto it = buttons_.find(button); it != buttons_.end()) it->second.Release(source);
}

void ControlState::SetAxis(std::string_view axis, const ControlSource& source, float level) {
  auto& levels = Entry(axes_, axis).levels;
  // Dropping the old level first keeps one entry per source; a level of 0 just removes it.
  std::erase_if(levels, [&](const auto& entry) { return entry.first == &source; });
  if (level != 0.0f) {
    levels.emplace_back(&source, Math::Clamp(level, -1.0f, 1.0f));
    // The last source to give a nonzero level decides; going back to 0 changes nothing.
    touch_in_use_ = source.kind() == SourceKind::Screen;
  }
}

void ControlState::AddAxisDelta(std::string_view axis, float delta, std::optional<SourceKind> from) {
  Entry(axes_, axis).pending_delta += delta;
  // Without a source kind the motion still counts but doesn't affect which input is in use.
  if (delta != 0.0f && from) touch_in_use_ = *from == SourceKind::Screen;
}

void ControlState::SetLookScale(float scale) { look_scale_ = Math::Clamp(scale, 0.0f, 1.0f); }

void ControlState::ReleaseAll(const ControlSource& source) {
  for (Switch& key : keys_) key.Release(source);
  for (Switch& key : keyboard_) key.Release(source);
  for (auto& [name, button] : buttons_) button.Release(source);
  for (auto& [name, axis] : axes_)
    std::erase_if(axis.levels, [&](const auto& entry) { return entry.first == &source; });
}

// Call once per frame: a second call would clear the went-down flags and deltas before they were
// read.
void ControlState::Latch(float unscaled_delta) {
  for (Switch& key : keys_) key.Latch();
  for (Switch& key : keyboard_) key.Latch();
  for (auto& [name, button] : buttons_) button.Latch();
  for (auto& [name, axis] : axes_) axis.Latch(unscaled_delta, smoothing_);
}

bool ControlState::Held(VirtualKey key) const { return keys_[static_cast<std::size_t>(key)].held; }

bool ControlState::WentDown(VirtualKey key) const {
  return keys_[static_cast<std::size_t>(key)].went_down;
}

bool ControlState::Held(KeyCode key) const { return keyboard_[static_cast<std::size_t>(key)].held; }

bool ControlState::ButtonWentDown(std::string_view button) const {
  const Switch* found = Lookup(buttons_, button);
  return found && found->went_down;
}

float ControlState::RawAxis(std::string_view axis) const {
  const Axis* found = Lookup(axes_, axis);
  if (!found) return 0.0f;
  // The look scale is applied on reading, so a change takes effect at once, without a Latch.
  return axis == "Mouse X" || axis == "Mouse Y" ? found->raw * look_scale_ : found->raw;
}

float ControlState::StandardAxis(std::string_view axis) const {
  const Axis* found = Lookup(axes_, axis);
  return found ? found->standard : 0.0f;
}

// Holders are dropped too, so a control still held down must be pressed again to count.
void ControlState::Reset() {
  keys_ = {};
  keyboard_ = {};
  buttons_.clear();
  axes_.clear();
  smoothing_ = {};
  touch_in_use_ = false;
  look_scale_ = 1.0f;
}

ControlState& Controls() { return Services::Current().Get<ControlState>(); }

}  // namespace engine
