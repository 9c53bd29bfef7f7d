#pragma once
// A bot that plays through the same touch-controls layer a finger uses. On
// its route it taps the menus' buttons by their captions, from the front door
// to a level and from a won level to the next, and ends the run at home once
// it has won its levels. In a fight it taps the briefing's OK, turns toward
// the nearest enemy it can see by feeding the look axes, fires, reloads,
// throws a grenade now and then, walks toward enemies it cannot see, and
// answers the continue offer as told. It sees only what the game's own ray
// casts show: it knows where the enemies are (as the minimap does) but aims
// only at one in plain sight.
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_config.h"
#include "bot/route_follower.h"
#include "platform/input_device.h"
#include "platform/math.h"
#include "platform/object.h"

class Button;
class GameObject;

struct BotPlan {
  bool take_continue = true;  // its answer to the continue offer
  bool follow_route = true;   // false: it only fights, leaving the menus to others
  int mode = 0;               // the mode it picks on its route
  int levels = 5;             // levels it wins in a row before it heads home
};

class BotPlayer final : public InputDevice {
 public:
  BotPlayer(BotConfig config, BotPlan plan);

  // Once a frame, before the touch-controls layer samples.
  void Poll() override;

 private:
  struct Target {
    Vector3 point;
    float distance = 0.0f;
  };

  void PressButtons(double now);
  void FollowRoute(double now);
  bool IsEnemyPart(const GameObject& object) const;
  std::optional<Target> NearestVisibleEnemy(const Vector3& eye) const;
  std::optional<Target> NearestKnownEnemy(const Vector3& eye) const;
  void Turn(float yaw_error, float pitch_error);
  // Turns toward `to` (from the eye); true once within the fire cone.
  bool Aim(const Vector3& forward, const Vector3& to);
  void SteerToward(const Vector3& forward, const Vector3& to);
  // Forward while facing `to`; steps aside when a wall holds it.
  void Walk(const Vector3& eye, const Vector3& forward, const Vector3& to, double now);
  void StopMoving();
  // Firing this long at the same spot and still seeing it: the shots are not
  // landing (a corner blocks the muzzle, not the eye), so it moves.
  void SidestepWhenFutile(bool on_target, double now);
  bool FightShown() const;
  void Fire(bool down);
  // Nothing to look through (a scene change, the defeat's outside view):
  // holds nothing until there is.
  void LetGo();
  int MagazineCount() const;
  // True when a widget took the tap.
  bool TapButton(const GameObject& button, const std::string& caption = {});

  BotConfig config_;
  bool take_continue_;
  std::optional<RouteFollower> route_;
  // The route's last tap: not tapped again until it has gone away (the won
  // panel's Next stays up until the next level loads).
  Handle<Button> route_tapped_;
  bool quitting_ = false;
  // Buttons pressed and not yet gone away: a press toggles a panel, so a
  // second press would undo the first.
  std::vector<std::string> pressed_;
  double next_tap_ = 0.0;
  double next_grenade_ = 0.0;
  bool firing_ = false;
  double firing_since_ = 0.0;
  double futile_step_until_ = 0.0;
  // Walking, watched for a wall that holds it.
  bool walking_ = false;
  Vector3 watch_from_;
  double watch_until_ = 0.0;
  bool stepping_aside_ = false;
  float aside_ = 1.0f;
};
