#pragma once
// When the bot leaves a fight for cover and when it comes back out. Health
// does not come back, so cover only buys time: to reload out of sight, and,
// once a hit finds it low, to wait out the enemies' next shots before it
// looks out again.
class CoverPlan {
 public:
  struct Moment {
    double now = 0.0;
    float health = 1.0f;          // as the HUD shows it, 0 to 1
    bool exposed = false;         // some enemy in range has a line of fire to it
    bool short_magazine = false;  // it would rather reload than fight on
  };

  // A hit below `retreat_health` sends it into cover for `cover_seconds`
  // (counted again from each hit it takes there).
  CoverPlan(float retreat_health, double cover_seconds);

  // Whether it should be in cover now.
  bool Update(const Moment& moment);
  // There is no cover within reach: it fights on where it is for a while.
  void NoCover(double now);
  bool hiding() const { return hiding_; }

 private:
  float retreat_health_;
  double cover_seconds_;
  float last_health_ = -1.0f;
  bool hiding_ = false;
  double since_ = 0.0;
  double no_cover_until_ = 0.0;
};
