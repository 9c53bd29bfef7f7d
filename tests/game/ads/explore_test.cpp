/*
 * Prints the trace of a four-second run with seed 7, asserting nothing.
 */
#include <iostream>
#include "support/game_session.h"
TEST(Explore, Dump) {
  testing_support::GameSession game([](engine::RunOptions& o) { o.seed = 7; });
  game.RunFor(4);
  for (auto& l : game.trace()) std::cout << l.dump() << "\n";
}
