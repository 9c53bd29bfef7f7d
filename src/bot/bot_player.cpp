#include "bot/bot_player.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "platform/ui_reach.h"

namespace {

// Tap no more often than this: a finger needs a moment between presses.
constexpr double kTapGap = 0.5;
// Beyond this an enemy in sight is still worth walking toward.
constexpr float kCloseEnough = 30.0f;
// It walks only when roughly facing where it goes.
constexpr float kFacing = 30.0f;
// Held by a wall: less than this far in this long of walking.
constexpr float kStuckDistance = 0.3f;
constexpr double kStuckWindow = 1.0;
// Fewer rounds than this are topped up when there is time.
constexpr int kShortMagazine = 8;
// Firing this long without the target going away means the shots miss.
constexpr double kFutileFiring = 4.0;
constexpr double kFutileStep = 1.0;
// Walking toward an unseen enemy this long without coming this much closer,
// it leaves that enemy alone for a while.
constexpr double kNoCloser = 6.0;
constexpr float kCloser = 0.5f;
constexpr double kLeftAlone = 20.0;
// Parts this close together belong to one enemy.
constexpr float kOneEnemy = 2.0f;
// Its trail has a point a metre; one is reached this close.
constexpr float kTrailStep = 1.0f;
constexpr float kTrailReached = 0.6f;
// How far to one side of an enemy it cannot reach its detour goes.
constexpr float kDetour = 10.0f;
// Enemies move: the way to cover is looked for afresh this often.
constexpr double kReplanCover = 0.5;
// A strafe needs this much room to the side.
constexpr float kStrafeRoom = 1.2f;
// A hit this recent means it is under fire.
constexpr double kUnderFire = 4.0;
// At an unseen shooter, one grenade follows another once the last has gone
// off, sooner than the fight's own interval: there is nothing else to do.
constexpr double kLobEvery = 6.0;

float YawOf(const Vector3& v) { return Math::Atan2(v.x, v.z) * Math::Rad2Deg; }
float PitchOf(const Vector3& v) {
  return Math::Atan2(v.y, Math::Sqrt(v.x * v.x + v.z * v.z)) * Math::Rad2Deg;
}

// The button at `path` when a finger could press it now.
GameObject* PressableButton(const std::string& path) {
  if (path.empty()) return nullptr;
  GameObject* object = GameObject::Find(path);
  if (!object) return nullptr;
  Button* button = object->GetComponent<Button>();
  return button && CanPress(*button) ? object : nullptr;
}

}  // namespace

BotPlayer::BotPlayer(BotConfig config, BotPlan plan)
    : config_(std::move(config)),
      senses_(config_),
      take_continue_(plan.take_continue),
      cover_(config_.enemy_tags, {config_.player_tag}),
      plan_(config_.retreat_health, config_.cover_seconds),
      strafe_(config_.strafe_every) {
  if (plan.follow_route) route_.emplace(config_.route, plan.mode, plan.levels);
}

void BotPlayer::FollowRoute(double now) {
  if (route_tapped_ && !CanPress(*route_tapped_)) route_tapped_ = nullptr;
  if (!route_ || quitting_ || now < next_tap_) return;
  const auto step = route_->Next(SceneManager::activeSceneName());
  if (!step || (step->after_last_gone && route_tapped_)) return;
  Button* button = PressableButtonCaptioned(step->caption);
  if (!button || button == route_tapped_.get()) return;
  if (step->move == RouteFollower::Move::Quit) {
    Trace::Emit("bot", {{"won", static_cast<long long>(route_->levelsWon())}, {"quit", true}});
    Application::Quit();
    quitting_ = true;
    return;
  }
  if (TapButton(button->gameObject(), step->caption)) {
    route_->Took();
    route_tapped_ = button;
    next_tap_ = now + kTapGap;
  }
}

void BotPlayer::PressButtons(double now) {
  std::erase_if(pressed_, [](const std::string& path) { return !PressableButton(path); });
  if (now < next_tap_) return;
  for (const std::string* path :
       {&config_.briefing_ok, take_continue_ ? &config_.continue_button : &config_.refuse_button}) {
    if (std::find(pressed_.begin(), pressed_.end(), *path) != pressed_.end()) continue;
    if (GameObject* button = PressableButton(*path); button && TapButton(*button)) {
      pressed_.push_back(*path);
      next_tap_ = now + kTapGap;
      return;
    }
  }
}

void BotPlayer::SkipCutscene(double now) {
  GameObject* skip = PressableButton(config_.skip_button);
  if (!skip) {
    skip_shown_since_.reset();
    return;
  }
  if (!skip_shown_since_) skip_shown_since_ = now;
  if (now - *skip_shown_since_ < config_.skip_after || now < next_tap_) return;
  if (TapButton(*skip)) next_tap_ = now + kTapGap;
}

float BotPlayer::WatchHealth() {
  const std::optional<float> health = senses_.Health();
  if (!health) return 1.0f;
  if (Math::Abs(*health - traced_health_) > 1e-4f) {
    Trace::Emit("bot", {{"health", static_cast<double>(*health)}});
    traced_health_ = *health;
  }
  return *health;
}

bool BotPlayer::Approach::Stalled(const Vector3& to, float distance, double now) {
  const bool new_goal = !goal || (one_goal && Vector3::Distance(*goal, to) > kOneEnemy);
  if (new_goal || distance < closest - kCloser) {
    closest = distance;
    closer_at = now;
  }
  goal = to;
  if (now - closer_at < kNoCloser) return false;
  goal.reset();
  return true;
}

void BotPlayer::GiveUpWhenNoCloser(const Target& known, double now) {
  if (!chase_.Stalled(known.point, known.distance, now)) return;
  given_up_.push_back({known.point, now + kLeftAlone});
  retracing_ = true;
  const Vector3 from = trail_.empty() ? known.point : trail_.front();
  Vector3 across = Vector3::Cross(Vector3::up(), known.point - from);
  across.y = 0.0f;
  detour_ = known.point + across.normalized() * (kDetour * detour_side_);
  detour_approach_.goal.reset();
  detour_side_ = -detour_side_;
}

void BotPlayer::MarkTrail(const Vector3& eye) {
  if (trail_.empty() || Vector3::Distance(trail_.back(), eye) >= kTrailStep) trail_.push_back(eye);
}

bool BotPlayer::WalkTo(const Vector3& eye, const Vector3& forward, const Vector3& goal, double now) {
  Vector3 to = goal - eye;
  to.y = 0.0f;
  if (to.magnitude() < kTrailReached) return false;
  SteerToward(forward, to);
  Walk(eye, forward, to, now);
  return true;
}

void BotPlayer::Seek(const Vector3& eye, const Vector3& forward, double now) {
  if (retracing_) {
    while (!trail_.empty() && !WalkTo(eye, forward, trail_.back(), now)) trail_.pop_back();
    // A trail it cannot walk back (pushed off it by a wall) is left.
    if (!trail_.empty() && trail_approach_.Stalled(trail_.back(), Vector3::Distance(eye, trail_.back()), now))
      trail_.clear();
    retracing_ = !trail_.empty();
    if (retracing_) return;
  }
  if (detour_) {
    const float distance = Vector3::Distance(eye, *detour_);
    if (!detour_approach_.Stalled(*detour_, distance, now) && WalkTo(eye, forward, *detour_, now)) {
      MarkTrail(eye);
      return;
    }
    detour_.reset();
  }
  const auto given_up = [this](const Vector3& point) { return GivenUp(point); };
  if (const auto known = senses_.NearestKnownEnemy(eye, given_up)) {
    SteerToward(forward, known->point - eye);
    Walk(eye, forward, known->point - eye, now);
    MarkTrail(eye);
    GiveUpWhenNoCloser(*known, now);
    return;
  }
  StopMoving();
  Turn(0.0f, 0.0f);
}

bool BotPlayer::AnswerUnseenFire(const Vector3& eye, const Vector3& forward) {
  // The one it gave up walking toward is still the one it can throw at.
  const auto shooter = senses_.NearestKnownEnemy(eye, [](const Vector3&) { return false; });
  if (!shooter || shooter->distance > config_.grenade_max_range) return false;
  const Vector3 to = shooter->point - eye;
  SteerToward(forward, to);
  lob_ = Math::Abs(Math::DeltaAngle(YawOf(forward), YawOf(to))) < kFacing;
  return true;
}

bool BotPlayer::GivenUp(const Vector3& point) const {
  return std::any_of(given_up_.begin(), given_up_.end(), [&](const GivenUpPlace& place) {
    return Vector3::Distance(place.point, point) <= kOneEnemy;
  });
}

void BotPlayer::Turn(float yaw_error, float pitch_error) {
  const auto level = [&](float error) { return Math::Clamp(error * config_.look_gain, -1.0f, 1.0f); };
  SetAxis(config_.look_x, level(yaw_error));
  SetAxis(config_.look_y, level(pitch_error));
}

bool BotPlayer::Aim(const Vector3& forward, const Vector3& to) {
  const float yaw_error = Math::DeltaAngle(YawOf(forward), YawOf(to));
  const float pitch_error = PitchOf(to) - PitchOf(forward);
  Turn(yaw_error, pitch_error);
  return Math::Abs(yaw_error) < config_.fire_cone && Math::Abs(pitch_error) < config_.fire_cone;
}

void BotPlayer::SteerToward(const Vector3& forward, const Vector3& to) {
  // Toward it on the level: the view comes back to the horizon.
  Turn(Math::DeltaAngle(YawOf(forward), YawOf(to)), -PitchOf(forward));
}

void BotPlayer::Move(const Vector3& forward, const Vector3& direction) {
  walking_ = false;
  held_checks_ = 0;
  Vector3 ahead = forward;
  ahead.y = 0.0f;
  ahead = ahead.normalized();
  Vector3 toward = direction;
  toward.y = 0.0f;
  toward = toward.normalized();
  SetAxis(config_.move_x, Vector3::Dot(toward, Vector3::Cross(Vector3::up(), ahead)));
  SetAxis(config_.move_y, Vector3::Dot(toward, ahead));
}

bool BotPlayer::TakeCover(const Stance& stance, const Vector3& forward, std::span<const Vector3> threats,
                          bool exposed, double now) {
  if (!exposed) {
    cover_point_.reset();
    StopMoving();
    return true;
  }
  if (!cover_point_ || now >= replan_at_) {
    cover_point_ = cover_.Find(stance.body, stance.height, threats);
    replan_at_ = now + kReplanCover;
  }
  if (!cover_point_) {
    plan_.NoCover(now);
    return false;
  }
  Move(forward, *cover_point_ - stance.body);
  return true;
}

void BotPlayer::StrafeInTheOpen(const Stance& stance, const Vector3& forward, double now) {
  StopMoving();
  Vector3 right = Vector3::Cross(Vector3::up(), forward);
  right.y = 0.0f;
  right = right.normalized() * kStrafeRoom;
  const float side = strafe_.Side(now, cover_.CanStep(stance.body, stance.height, -right),
                                  cover_.CanStep(stance.body, stance.height, right));
  SetAxis(config_.move_x, side);
}

void BotPlayer::Walk(const Vector3& eye, const Vector3& forward, const Vector3& to, double now) {
  if (Math::Abs(Math::DeltaAngle(YawOf(forward), YawOf(to))) >= kFacing) {
    StopMoving();
    return;
  }
  // Each second of walking is watched from where it began; the watch starts
  // with the walk, so time spent standing or turning is not time held.
  if (!walking_ || now >= watch_until_) {
    const bool held = walking_ && Vector3::Distance(eye, watch_from_) < kStuckDistance;
    held_checks_ = held ? held_checks_ + 1 : 0;
    // Held while stepping aside as well: that side is blocked too. Both
    // sides held (a corner): it backs out the same two ways, then tries
    // forward again. A step that got it moving keeps its side for the next
    // wall.
    if (held_checks_ >= 2 && held_checks_ % 2 == 0) aside_ = -aside_;
    walking_ = true;
    watch_from_ = eye;
    watch_until_ = now + kStuckWindow;
  }
  // Checks 1-2 forward, 3-4 back, 5-6 forward again, and so on.
  const bool backing = held_checks_ > 0 && (held_checks_ + 1) / 2 % 2 == 0;
  SetAxis(config_.move_y, backing ? -1.0f : 1.0f);
  SetAxis(config_.move_x, held_checks_ > 0 ? aside_ : 0.0f);
}

void BotPlayer::StopMoving() {
  walking_ = false;
  held_checks_ = 0;
  SetAxis(config_.move_x, 0.0f);
  SetAxis(config_.move_y, 0.0f);
}

bool BotPlayer::TapButton(const GameObject& button, const std::string& caption) {
  const std::optional<bool> taken = Tap(button);
  if (!taken) return false;
  if (caption.empty()) Trace::Emit("bot", {{"tap", button.path()}, {"taken", *taken}});
  else Trace::Emit("bot", {{"tap", button.path()}, {"caption", caption}, {"taken", *taken}});
  return *taken;
}

void BotPlayer::Poll() {
  const double now = Time::unscaledTimeAsDouble();
  FollowRoute(now);
  SkipCutscene(now);
  PressButtons(now);
  Camera* camera = Camera::main();
  // Like a finger, it plays only once the fight's controls are there.
  if (!camera || !FightShown()) {
    LetGo();
    return;
  }
  const Vector3 eye = camera->transform().position();
  const Vector3 forward = camera->transform().forward();
  const Stance stance = senses_.Stand(eye);
  const float health_before = traced_health_;
  const float health = WatchHealth();
  if (health < health_before) hit_at_ = now;
  const std::vector<Vector3> threats = senses_.EnemiesInRange(stance.body, config_.threat_range);
  const bool exposed = cover_.Exposed(stance.body, threats);

  const auto visible = senses_.NearestVisibleEnemy(eye);
  const int magazine = senses_.MagazineCount();
  const bool short_magazine = magazine >= 0 && magazine < kShortMagazine;
  std::erase_if(given_up_, [&](const GivenUpPlace& place) { return now >= place.until; });
  const bool hide =
      stance.can_move &&
      plan_.Update({now, health, exposed, short_magazine && (!visible || magazine == 0)});
  bool on_target = false;
  if (visible) {
    chase_.goal.reset();
    retracing_ = false;
    detour_.reset();
    trail_.assign(1, eye);
    on_target = Aim(forward, visible->point - eye);
  }
  if (hide && TakeCover(stance, forward, threats, exposed, now)) {
    if (!visible) Turn(0.0f, 0.0f);
  } else if (visible) {
    if (visible->distance > kCloseEnough) Walk(eye, forward, visible->point - eye, now);
    else if (exposed) StrafeInTheOpen(stance, forward, now);
    else StopMoving();
    SidestepWhenFutile(on_target, now);
  } else if (stance.can_move || now - hit_at_ >= kUnderFire || !AnswerUnseenFire(eye, forward)) {
    Seek(eye, forward, now);
  }
  // The stick is not there to walk with (a fight held in place).
  if (!stance.can_move) StopMoving();

  Fire(on_target);
  // A short magazine is topped up while nothing is in sight, or in cover.
  SetKey(VirtualKey::W, short_magazine && (!visible || (hide && !exposed)));
  const bool aimed_throw = visible && on_target && visible->distance >= config_.grenade_min_range &&
                          visible->distance <= config_.grenade_max_range;
  const bool throw_now = now >= next_grenade_ && (aimed_throw || lob_);
  SetKey(VirtualKey::G, throw_now);
  if (throw_now) next_grenade_ = now + (aimed_throw ? config_.grenade_every : kLobEvery);
  lob_ = false;
}

void BotPlayer::SidestepWhenFutile(bool on_target, double now) {
  if (!on_target) firing_since_ = now;
  if (now - firing_since_ >= kFutileFiring) {
    aside_ = -aside_;
    futile_step_until_ = now + kFutileStep;
    firing_since_ = now;
  }
  if (now < futile_step_until_) SetAxis(config_.move_x, aside_);
}

bool BotPlayer::FightShown() const {
  if (config_.fight_panel.empty()) return true;
  return GameObject::Find(config_.fight_panel) != nullptr;
}

void BotPlayer::LetGo() {
  StopMoving();
  Turn(0.0f, 0.0f);
  Fire(false);
  SetKey(VirtualKey::W, false);
  SetKey(VirtualKey::G, false);
}

void BotPlayer::Fire(bool down) {
  if (down == firing_) return;
  SetKey(VirtualKey::F, down);
  firing_ = down;
}
