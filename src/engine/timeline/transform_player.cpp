// A transform track: the bound object's local placement follows the keys.
#include "engine/timeline/key_channels.h"
#include "engine/timeline/track_player.h"
#include "platform/transform.h"

namespace engine {

namespace {

class TransformPlayer final : public TrackPlayer {
 public:
  TransformPlayer(const KeyChannels& keys, Transform& bound) : keys_(keys), bound_(&bound) {}

  void Evaluate(const Evaluation& e) override {
    if (bound_) ApplyKeys(keys_, *bound_, e.time);
  }

 private:
  const KeyChannels& keys_;
  Handle<Transform> bound_;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeTransformPlayer(const KeyChannels& keys, Transform& bound) {
  return std::make_unique<TransformPlayer>(keys, bound);
}

}  // namespace engine
