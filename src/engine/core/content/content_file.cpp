/*
 * Gives a read-only view of parsed JSON in which a lookup that does not fit yields an empty value
 * instead of throwing. Load parses through engine::LoadJsonFile and shares the tree; each lookup
 * returns a ContentValue pointing at a node of that same tree, so lookups can be chained without a
 * test between steps. Callers that want strictness ask for it through RequireKnownKeys and Fail,
 * which report under the name kept from Load.
 */
#include "platform/content_file.h"

#include <nlohmann/json.hpp>

#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"

namespace {
using Json = nlohmann::json;

const Json* NodeOf(const std::shared_ptr<const void>& node) { return static_cast<const Json*>(node.get()); }
}  // namespace

bool ContentValue::isObject() const { return node_ && NodeOf(node_)->is_object(); }
bool ContentValue::isList() const { return node_ && NodeOf(node_)->is_array(); }
bool ContentValue::isText() const { return node_ && NodeOf(node_)->is_string(); }
bool ContentValue::isNumber() const { return node_ && NodeOf(node_)->is_number(); }

ContentValue ContentValue::operator[](std::string_view key) const {
  if (!isObject()) return ContentValue(nullptr);
  const Json& object = *NodeOf(node_);
  const auto it = object.find(key);
  if (it == object.end()) return ContentValue(nullptr);
  // The aliasing constructor points at one member but shares ownership of the whole tree, so a
  // child value outlives its parent and the ContentFile.
  return ContentValue(std::shared_ptr<const void>(node_, &*it));
}

std::size_t ContentValue::size() const { return isList() ? NodeOf(node_)->size() : 0; }

ContentValue ContentValue::operator[](std::size_t index) const {
  // size() is 0 for an empty value or a non-list, so this one test covers those too.
  if (index >= size()) return ContentValue(nullptr);
  return ContentValue(std::shared_ptr<const void>(node_, &(*NodeOf(node_))[index]));
}

std::string ContentValue::text() const { return isText() ? NodeOf(node_)->get<std::string>() : std::string(); }
double ContentValue::number() const { return isNumber() ? NodeOf(node_)->get<double>() : 0.0; }

ContentFile ContentFile::Load(const std::filesystem::path& path, std::string shown_name) {
  auto json = std::make_shared<const Json>(engine::LoadJsonFile(path, shown_name));
  return ContentFile(std::move(shown_name), ContentValue(std::move(json)));
}

void ContentFile::RequireKnownKeys(std::initializer_list<const char*> allowed) const {
  RequireKnownKeys(root_, "", allowed);
}

void ContentFile::RequireKnownKeys(const ContentValue& object, const std::string& place,
                                   std::initializer_list<const char*> allowed) const {
  // A value that is not an object passes without a fault.
  if (object.isObject()) engine::RequireKnownKeys(*NodeOf(object.node_), allowed, shown_name_, place);
}

void ContentFile::Fail(const std::string& place, const std::string& what) const {
  throw engine::ContentError(shown_name_, place, what);
}
