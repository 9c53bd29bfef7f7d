#include "engine/render/texture_store.h"

#include "engine/base/services.h"

namespace engine {
namespace {
// Stands in while no renderer draws (headless without a screenshot).
class CountingStore final : public TextureStore {
 public:
  // Incrementing first makes 1 the first id, since 0 is the white texture.
  TextureId Create(int, int, const std::uint8_t*) override { return ++last_; }
  void Update(TextureId, int, int, int, int, const std::uint8_t*) override {}

 private:
  TextureId last_ = kWhiteTexture;
};

struct ActiveTextures {
  TextureStore* store = nullptr;
};
TextureStore*& Active() { return Services::Current().Get<ActiveTextures>().store; }
}  // namespace

TextureStore& Textures() {
  static CountingStore counting;
  return Active() ? *Active() : counting;
}

void InstallTextureStore(TextureStore* store) { Active() = store; }

}  // namespace engine
