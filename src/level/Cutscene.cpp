/*
 * Registers both cutscene values with reflection under their own names.
 */
#include "level/Cutscene.h"

REFLECT_ENUM(Cutscene) { type.Value("Mode1", Cutscene::Mode1).Value("Mode2", Cutscene::Mode2); }
