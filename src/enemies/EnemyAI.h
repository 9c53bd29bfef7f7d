#pragma once
// A marker with no fields and no behaviour; nothing looks it up. The AI
// package's own enemy behaviour is a different class in its namespace.
#include "platform/component.h"

class EnemyAI : public Component {};
