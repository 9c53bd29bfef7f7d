#pragma once
// A bot that plays through the same touch-controls layer a finger uses. On
// its route it taps the menus' buttons by their captions, from the front door
// to a level and from a won level to the next, and ends the run at home once
// it has won its levels. It skips a level's opening cutscene a couple of
// seconds in. In a fight it taps the briefing's OK, turns toward
// the nearest enemy it can see by feeding the look axes, fires, strafes while
// enemies can shoot it, reloads and, once a hit finds it low, waits behind
// cover before it comes back, throws a grenade now and then, walks toward
// enemies it cannot see (held in place and hit by one, it lobs grenades its
// way), and answers the continue offer as told. It sees only what the game's
// own ray casts show: it knows where every enemy is (more than the minimap
// shows a player) but aims only at one in plain sight.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bot/bot_config.h"
#include "bot/bot_senses.h"
#include "bot/cover_finder.h"
#include "bot/cover_plan.h"
#include "bot/route_follower.h"
#include "bot/strafe.h"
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
  using Target = BotSenses::Target;
  using Stance = BotSenses::Stance;

  void PressButtons(double now);
  // A cutscene's skip button, tapped once it has been up for a while, as a
  // person who has seen the opening does.
  void SkipCutscene(double now);
  void FollowRoute(double now);
  // The HUD's health, 0 to 1 (1 when it shows none); traced when it changes.
  float WatchHealth();
  // Toward cover while exposed, still once there; false when there is none.
  bool TakeCover(const Stance& stance, const Vector3& forward, std::span<const Vector3> threats,
                 bool exposed, double now);
  // Side to side while it can be shot, where there is room.
  void StrafeInTheOpen(const Stance& stance, const Vector3& forward, double now);
  // Held in place and hit by an enemy it cannot see (one close under a rail
  // its bullets clear): it faces the nearest enemy it knows of, the likely
  // shooter, and lobs grenades that way, whose blast needs no line of sight.
  // False when no enemy is within a throw.
  bool AnswerUnseenFire(const Vector3& eye, const Vector3& forward);
  // Nothing in sight: it retraces its steps or takes a detour when told to,
  // else walks toward the nearest enemy it knows of.
  void Seek(const Vector3& eye, const Vector3& forward, double now);
  // Walking toward an enemy it cannot see and getting no closer (behind a
  // wall it cannot find the way around): it leaves that one for a while,
  // retraces its steps to where it last saw an enemy, and from there goes
  // round that enemy's one side (the other side the next time).
  void GiveUpWhenNoCloser(const Target& known, double now);
  void MarkTrail(const Vector3& eye);
  // Toward `goal` on the level; false once there.
  bool WalkTo(const Vector3& eye, const Vector3& forward, const Vector3& goal, double now);
  // Near a place it has given up on (for a while: Poll forgets them).
  bool GivenUp(const Vector3& point) const;
  void Turn(float yaw_error, float pitch_error);
  // Turns toward `to` (from the eye); true once within the fire cone.
  bool Aim(const Vector3& forward, const Vector3& to);
  void SteerToward(const Vector3& forward, const Vector3& to);
  // Stick toward `direction` whichever way it faces.
  void Move(const Vector3& forward, const Vector3& direction);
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
  // True when a widget took the tap.
  bool TapButton(const GameObject& button, const std::string& caption = {});

  BotConfig config_;
  BotSenses senses_;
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
  std::optional<double> skip_shown_since_;
  double next_grenade_ = 0.0;
  double hit_at_ = -1.0e9;  // when the HUD's health last fell
  bool lob_ = false;        // facing an unseen shooter: a grenade its way
  bool firing_ = false;
  double firing_since_ = 0.0;
  double futile_step_until_ = 0.0;
  CoverFinder cover_;
  CoverPlan plan_;
  Strafe strafe_;
  std::optional<Vector3> cover_point_;  // where it is heading for cover
  double replan_at_ = 0.0;
  float traced_health_ = -1.0f;
  // Walking, watched for a wall that holds it.
  bool walking_ = false;
  Vector3 watch_from_;
  double watch_until_ = 0.0;
  int held_checks_ = 0;  // checks in a row that found it held
  float aside_ = 1.0f;
  // Whether walking toward a goal gets it any closer.
  struct Approach {
    // False: a new goal goes on with the same approach (the nearest of
    // several enemies changing as it walks along a wall between them).
    explicit Approach(bool follows_one = true) : one_goal(follows_one) {}
    bool one_goal;
    std::optional<Vector3> goal;
    float closest = 0.0f;
    double closer_at = 0.0;
    // True once it has come no closer to `to` for a while (a goal near the
    // last counts as the same: an enemy moves).
    bool Stalled(const Vector3& to, float distance, double now);
  };
  // Given up on only after a while of coming no closer to any enemy, and
  // begun afresh once one is in sight.
  Approach chase_{false};
  Approach detour_approach_;
  Approach trail_approach_;
  std::optional<Vector3> detour_;
  float detour_side_ = 1.0f;
  struct GivenUpPlace {
    Vector3 point;
    double until;
  };
  std::vector<GivenUpPlace> given_up_;
  // Where it has walked since it last saw an enemy, a point a metre.
  std::vector<Vector3> trail_;
  bool retracing_ = false;
};
