/*
 * Ties a clip to one state of a controller and registers the Animation component's clip fields.
 */
#include <string>
#include <utility>

#include "platform/animation.h"
#include "platform/reflect.h"

// The name is built from state_ because the argument has been moved from by then; this relies on
// state_ being declared before name_.
AnimationClip::AnimationClip(const AnimatorController& controller, std::string state)
    : controller_(&controller), state_(std::move(state)), name_(controller.name() + "/" + state_) {}

REFLECT_TYPE(Animation) { type.Field("clip", &Animation::clip).Field("clips", &Animation::clips); }
