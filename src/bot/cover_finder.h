#pragma once
// Where enemy shots cannot reach the bot. A shot flies straight from an enemy
// to the body, so a point is covered when something that is neither an enemy
// nor the bot's own body stands between it and every enemy in range.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

class CoverFinder {
 public:
  // `enemy_tags` and `player_tags` name what shots pass by: other soldiers
  // move, and the bot's own body is what is being shielded.
  CoverFinder(std::vector<std::string> enemy_tags, std::vector<std::string> player_tags);

  bool InLineOfFire(const Vector3& enemy, const Vector3& point) const;
  bool Exposed(const Vector3& body, std::span<const Vector3> enemies) const;
  // The nearest point around `body` (the centre of a body standing `height`
  // above its floor) that it can walk to in a straight line, that has floor
  // at the same level, and that is out of every enemy's line of fire with a
  // little room to stand in; failing that, out of the lines of fire of those
  // that can shoot it now; nothing when there is none within reach.
  std::optional<Vector3> Find(const Vector3& body, float height, std::span<const Vector3> enemies) const;
  // Whether the body can walk `step` from where it stands without meeting a
  // wall or leaving its floor.
  bool CanStep(const Vector3& body, float height, const Vector3& step) const;

 private:
  std::optional<Vector3> FindFrom(const Vector3& body, float height, std::span<const Vector3> enemies) const;
  bool Covered(const Vector3& point, std::span<const Vector3> enemies) const;

  std::vector<std::string> pass_by_;
};
