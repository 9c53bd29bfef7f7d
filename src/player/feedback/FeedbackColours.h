#pragma once
// The colours of the shot and hit feedback, in one place. Each pairs with a
// shape or a word that carries the same meaning without colour.
#include "platform/math.h"

namespace feedback_colours {

inline constexpr Color kHitMark{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kHeadShotMark{1.0f, 0.32f, 0.18f, 1.0f};
inline constexpr Color kKillMark{1.0f, 0.84f, 0.29f, 1.0f};
inline constexpr Color kMarkShadow{0.0f, 0.0f, 0.0f, 0.75f};
inline constexpr Color kHitFlash{0.86f, 0.05f, 0.05f, 0.55f};
inline constexpr Color kBulletMark{0.07f, 0.06f, 0.05f, 0.9f};
inline constexpr Color kTracer{1.0f, 0.86f, 0.45f, 0.9f};
inline constexpr Color kTracerGlow{1.0f, 0.75f, 0.3f, 1.0f};

}  // namespace feedback_colours
