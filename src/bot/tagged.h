#pragma once
// A helmet or limb belongs to whatever is tagged above it: the bot tells an
// enemy's parts, and its own body's, by the tags of their ancestors.
#include <string>
#include <vector>

class GameObject;

bool TaggedAbove(const GameObject& object, const std::vector<std::string>& tags);
