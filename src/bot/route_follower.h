#pragma once
// Where the bot is on its route (bot_config.h): which caption it looks for
// next in the scene it is in, and when it is done. It knows no widget; the
// player finds and taps the caption and reports each tap taken.
#include <optional>
#include <string>

#include "bot/bot_config.h"

class RouteFollower {
 public:
  // `levels`: how many levels it wins in a row before it heads home.
  RouteFollower(BotRoute route, int mode, int levels);

  enum class Move {
    Tap,   // tap the caption
    Quit,  // home with every level won: the caption shows the menu is up, and the run ends
  };
  struct Step {
    Move move;
    std::string caption;
    // Only once the button of the last tap has gone: the won panel shows its
    // Next and Home together, and one win is answered once.
    bool after_last_gone = false;
  };
  // The step it waits for in `scene` (entering another scene starts that
  // scene's list afresh); nothing when it has nothing to tap there.
  std::optional<Step> Next(const std::string& scene);
  // The caption Next gave was tapped and taken.
  void Took();
  int levelsWon() const { return won_; }

 private:
  std::string Fill(const std::string& caption) const;

  BotRoute route_;
  int mode_;
  int levels_;
  std::string scene_;
  std::size_t step_ = 0;
  int won_ = 0;
  bool heading_home_ = false;
};
