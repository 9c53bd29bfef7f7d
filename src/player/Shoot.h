#pragma once
// A behaviour attachable to an animator state; it does nothing.
#include "platform/animation.h"

class Shoot : public StateMachineBehaviour {};
