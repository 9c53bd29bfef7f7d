// The checks of the shared names that content itself defines: tags, pooled
// templates, the build list and the operations types register.
#include <algorithm>
#include <map>
#include <set>

#include "engine/base/content_error.h"
#include "engine/core/content/field_visit.h"
#include "engine/core/content/library.h"
#include "engine/core/shared_names.h"
#include "platform/template.h"

namespace engine {

namespace {

// The set's sorted order keeps messages the same from run to run: a set of "B" and "A" gives "A,
// B", and an empty set gives "none".
std::string Listed(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// A type that was never registered has no reflected name, so the language's own name for it stands
// in and a message can still be built.
std::string TypeName(std::type_index type) {
  const TypeInfo* info = FindType(type);
  return info ? info->name : type.name();
}

// Each declaration checked at the first placement of its owner, where a
// fault is reported.
template <class Check>
void AtFirstPlacement(const ContentView& content, const std::vector<const SharedName*>& names, Check check) {
  for (const SharedName* name : names) {
    // A name whose owner is placed nowhere is passed over, so code that content doesn't use can't
    // fail a check. One placement is enough, because these checks give the same answer for every
    // placement of an owner.
    const std::vector<const PlacedComponent*> placed = content.PlacementsOf(name->owner());
    if (!placed.empty()) check(*name, *placed.front());
  }
}

// A template together with the path of the field value naming it, so that a fault points at the
// entry and not just at the pool. The template is borrowed, not owned.
struct PooledTemplate {
  const Template* original;
  std::string place;
};

// Visits the pool's field values through reflection, so a pool type needs no particular field name
// to have its templates found.
std::vector<PooledTemplate> TemplatesHeldBy(const PlacedComponent& pool) {
  std::vector<PooledTemplate> held;
  VisitFieldValues(*pool.component, *pool.type, pool.place,
                   [&held](const FieldType& type, const void* value, const std::string& path) {
                     // The kind must be checked first: the asset comes back as an untyped pointer,
                     // and the cast to Template below holds only for this kind.
                     if (type.kind != FieldKind::Asset || type.asset_kind != "Template") return;
                     if (const void* asset = type.get_asset(value))
                       held.push_back(PooledTemplate{static_cast<const Template*>(asset), path});
                   });
  return held;
}

// Each template a pool holds carries a tag code asks a pool of its type for;
// and wherever a scene places an asker and pools, a template those pools hold
// carries each tag the asker asks for.
void CheckPoolTags(const ContentView& content, const std::vector<const SharedName*>& names) {
  // Tags are merged by pool type, whoever asks. If two names ask one type for "Bullet" and
  // "Spark", its set is {Bullet, Spark}: a held template tagged "Bullet" passes, while one tagged
  // "Rock" throws.
  std::map<std::type_index, std::set<std::string>> asked;
  for (const SharedName* name : names) asked[name->holder()].insert(name->str());
  for (const auto& [pool_type, tags] : asked) {
    for (const PlacedComponent* pool : content.PlacementsOf(pool_type)) {
      for (const PooledTemplate& held : TemplatesHeldBy(*pool)) {
        const std::string& tag = held.original->tag();
        if (tags.count(tag)) continue;
        throw ContentError(pool->file, held.place,
                           "template '" + held.original->name() + "' is tagged '" + tag + "' (" +
                               held.original->source().file + "), a tag no code asks " + pool->type->name +
                               " for (asked for: " + Listed(tags) + ")");
      }
    }
  }
  // The second pass goes the other way, from asker to pools, and one name at a time, since it
  // matters here who asks and where.
  for (const SharedName* name : names) {
    // Keyed by where the pools are built. Each entry keeps the first pool there, for the place of
    // a fault, and the tags of all the pools there together.
    std::map<std::string, std::pair<const PlacedComponent*, std::set<std::string>>> pools_in;
    for (const PlacedComponent* pool : content.PlacementsOf(name->holder())) {
      // try_emplace leaves an existing entry alone, so a second pool in the same place keeps the
      // first pool and adds to its tags. The names bind to the map's own entry, not to a copy.
      auto& [first, tags] = pools_in.try_emplace(pool->built_in, pool, std::set<std::string>{}).first->second;
      for (const PooledTemplate& held : TemplatesHeldBy(*pool)) tags.insert(held.original->tag());
    }
    for (const PlacedComponent* asker : content.PlacementsOf(name->owner())) {
      auto pools = pools_in.find(asker->built_in);
      // An asker built where there is no pool of this type passes: there is nothing to compare it
      // with. Otherwise one pool holding the tag is enough for all the pools there.
      if (pools == pools_in.end() || pools->second.second.count(name->str())) continue;
      const auto& [pool, tags] = pools->second;
      throw ContentError(pool->file, pool->place,
                         "no template the pools of " + asker->built_in + " hold is tagged '" + name->str() +
                             "', " + DeclaredBy(*name, asker->type->name + " asks for") +
                             "; tags held: " + Listed(tags));
    }
  }
}

void CheckObjectTags(const ContentView& content, const std::vector<const SharedName*>& names) {
  // Tags are gathered across all the content's objects, so the tagged object need not share a
  // scene with the owner that looks for it.
  std::set<std::string> tags;
  for (const GameObject* object : content.objects) tags.insert(object->tag());
  AtFirstPlacement(content, names, [&tags](const SharedName& name, const PlacedComponent& owner) {
    if (tags.count(name.str())) return;
    throw ContentError(owner.file, owner.place,
                       "no object in content is tagged '" + name.str() + "', " +
                           DeclaredBy(name, TypeName(name.owner()) + " looks for"));
  });
}

void CheckSceneNames(const ContentView& content, const std::vector<const SharedName*>& names) {
  const std::vector<std::string>& scenes = content.library.buildList();
  AtFirstPlacement(content, names, [&scenes](const SharedName& name, const PlacedComponent& owner) {
    if (std::find(scenes.begin(), scenes.end(), name.str()) != scenes.end()) return;
    throw ContentError(owner.file, owner.place,
                       "no scene '" + name.str() + "' in build.json, " +
                           DeclaredBy(name, TypeName(name.owner()) + " names"));
  });
}

void CheckOperationNames(const ContentView& content, const std::vector<const SharedName*>& names) {
  AtFirstPlacement(content, names, [](const SharedName& name, const PlacedComponent& owner) {
    const TypeInfo* type = FindType(name.owner());
    // FindOperation also searches base types, so an inherited operation counts. An owner that
    // isn't registered fails here as well.
    if (type && type->FindOperation(name.str())) return;
    throw ContentError(owner.file, owner.place,
                       TypeName(name.owner()) + " registers no operation '" + name.str() + "', " +
                           DeclaredBy(name, "it calls by name"));
  });
}

// The initializer does the registering during static initialization; the value itself is not read
// here. Each call runs only if the one before it returned true.
[[maybe_unused]] const bool kChecks = RegisterNameCheck(NameKind::PoolTag, CheckPoolTags) &&
                                      RegisterNameCheck(NameKind::ObjectTag, CheckObjectTags) &&
                                      RegisterNameCheck(NameKind::SceneName, CheckSceneNames) &&
                                      RegisterNameCheck(NameKind::Operation, CheckOperationNames);

}  // namespace

}  // namespace engine
