#pragma once
// The cutscenes of the gameplay scene, by their place in TimelineManager's list.
#include "platform/reflect.h"

enum class Cutscene { Mode1 = 0, Mode2 = 1 };
REFLECTED_ENUM(Cutscene);
