#pragma once
// Side to side while the bot fights in the open: an enemy's shot flies at
// where the body was when it was fired, so a body on the move is missed more.
class Strafe {
 public:
  // It changes side every `every` seconds, or sooner when that side is blocked.
  explicit Strafe(double every);

  // −1 left, 1 right, 0 when both sides are blocked.
  float Side(double now, bool left_free, bool right_free);

 private:
  double every_;
  float side_ = 1.0f;
  double turned_at_ = -1e9;
};
