/*
 * Turns a timeline's JSON into TimelineData, checking everything as it goes. Read takes the
 * duration first, then each track; ReadTrack settles the kind and hands over to the readers for
 * clips, keys or markers, which resolve sounds, operations and registered types at once. The first
 * fault throws a ContentError with the file and the place, so a caller gets a whole timeline or
 * none. The place is built up along the way, as in "tracks[2].clips[0].start".
 */
#include "engine/timeline/timeline_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/base/content_error.h"
#include "engine/base/json_text.h"
#include "engine/core/content/field_io.h"
#include "engine/core/content/json_file.h"
#include "platform/reflect.h"

namespace engine {

namespace {

const std::map<std::string, TrackKind, std::less<>>& BuiltinKinds() {
  static const std::map<std::string, TrackKind, std::less<>> kinds{
      {"activation", TrackKind::Activation}, {"transform", TrackKind::Transform},
      {"animation", TrackKind::Animation},   {"audio", TrackKind::Audio},
      {"signal", TrackKind::Signal}};
  return kinds;
}

const std::map<std::string, PostPlayback, std::less<>>& PostPlaybacks() {
  static const std::map<std::string, PostPlayback, std::less<>> values{
      {"revert", PostPlayback::Revert}, {"active", PostPlayback::Active},
      {"inactive", PostPlayback::Inactive}, {"leaveAsIs", PostPlayback::LeaveAsIs}};
  return values;
}

const std::map<std::string, Interpolation, std::less<>>& Interpolations() {
  static const std::map<std::string, Interpolation, std::less<>> values{
      {"linear", Interpolation::Linear}, {"smooth", Interpolation::Smooth}};
  return values;
}

// The names come in the map's sorted order, for use in error messages.
std::string Names(const auto& map) {
  std::string names;
  for (const auto& [name, value] : map) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// Reads one timeline and is then spent, since Read moves the data out.
class Reader {
 public:
  Reader(const std::string& name, const std::string& file) : file_(file) {
    data_.name = name;
    data_.file = file;
  }

  TimelineData Read(const nlohmann::json& json) {
    if (!json.is_object()) Fail("", "expected a JSON object");
    RequireKnownKeys(json, {"duration", "tracks"}, file_, "");
    if (!json.contains("duration")) Fail("", "needs \"duration\" (seconds)");
    // Must come before the tracks: clips and markers are checked against it.
    data_.duration = Number(json["duration"], "duration");
    if (data_.duration <= 0.0) Fail("duration", "expected seconds above 0, found " + Excerpt(json["duration"]));
    if (!json.contains("tracks") || !json["tracks"].is_array()) Fail("tracks", "expected a list of tracks");
    std::set<std::string> names;
    for (std::size_t i = 0; i < json["tracks"].size(); ++i) {
      TrackData track = ReadTrack(json["tracks"][i], "tracks[" + std::to_string(i) + "]");
      // Bindings and FindTrack go by track name, so a second track of the same name could not be
      // told apart.
      if (!names.insert(track.name).second) Fail(track.place + ".name", "a second track named '" + track.name + "'");
      data_.tracks.push_back(std::move(track));
    }
    return std::move(data_);
  }

 private:
  // Throws and so never returns, which lets the code after a failed check rely on what was
  // checked.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

  double Number(const nlohmann::json& v, const std::string& place) const {
    if (!v.is_number()) Fail(place, "expected a number, found " + Excerpt(v));
    const double number = v.get<double>();
    // Infinity and NaN are refused here because the range checks made later would let some of them
    // through: NaN compares false with everything.
    if (!std::isfinite(number)) Fail(place, "the number is out of range");
    return number;
  }

  double NotNegative(const nlohmann::json& v, const std::string& place) const {
    const double number = Number(v, place);
    if (number < 0.0) Fail(place, "expected 0 or more, found " + Excerpt(v));
    return number;
  }

  std::string Name(const nlohmann::json& object, const char* key, const std::string& place) const {
    if (!object.contains(key)) Fail(place, std::string("needs \"") + key + "\"");
    const nlohmann::json& v = object[key];
    // The type is tested first, as get<std::string>() throws its own error on a value that is not
    // a string.
    if (!v.is_string() || v.get<std::string>().empty())
      Fail(place + "." + key, "expected a name, found " + Excerpt(v));
    return v.get<std::string>();
  }

  template <class Map>
  auto Choice(const nlohmann::json& object, const char* key, const Map& choices, typename Map::mapped_type fallback,
              const std::string& place) const {
    // Only a missing key gives the fallback; a key with a wrong value or type is a fault that
    // lists the choices.
    if (!object.contains(key)) return fallback;
    const nlohmann::json& v = object[key];
    auto it = v.is_string() ? choices.find(v.get<std::string>()) : choices.end();
    if (it == choices.end()) Fail(place + "." + key, "expected one of " + Names(choices) + ", found " + Excerpt(v));
    return it->second;
  }

  TrackData ReadTrack(const nlohmann::json& json, const std::string& place) {
    if (!json.is_object()) Fail(place, "expected a track object");
    TrackData track;
    track.place = place;
    track.name = Name(json, "name", place);
    const std::string type = Name(json, "type", place);
    // Built-in kinds are looked up first, so a registered type with the name of one is never
    // reached from content.
    if (auto builtin = BuiltinKinds().find(type); builtin != BuiltinKinds().end()) {
      track.kind = builtin->second;
    } else if ((track.custom = FindTrackType(type))) {
      track.kind = TrackKind::Custom;
    } else {
      Fail(place + ".type", "unknown track type '" + type + "' (built in: " + Names(BuiltinKinds()) +
                                "; or a type game code registers)");
    }
    // Which keys are allowed depends on the kind, so unknown keys are refused only from here on.
    switch (track.kind) {
      case TrackKind::Activation:
        RequireKnownKeys(json, {"name", "type", "clips", "postPlayback"}, file_, place);
        track.post_playback = Choice(json, "postPlayback", PostPlaybacks(), PostPlayback::Revert, place);
        ReadClips(json, track, {});
        break;
      case TrackKind::Transform:
        RequireKnownKeys(json, {"name", "type", "position", "rotation", "interpolation"}, file_, place);
        track.keys = ReadChannels(json, place);
        // A transform track must key something. An animation track may do without keys, and its
        // clips are optional too.
        if (track.keys.empty()) Fail(place, "keys neither \"position\" nor \"rotation\"");
        break;
      case TrackKind::Animation:
        RequireKnownKeys(json, {"name", "type", "clips", "position", "rotation", "interpolation"}, file_, place);
        track.keys = ReadChannels(json, place);
        ReadClips(json, track, {"state", "layer"});
        break;
      case TrackKind::Audio:
        RequireKnownKeys(json, {"name", "type", "clips"}, file_, place);
        ReadClips(json, track, {"sound"});
        break;
      case TrackKind::Signal:
        RequireKnownKeys(json, {"name", "type", "markers"}, file_, place);
        ReadMarkers(json, track);
        break;
      case TrackKind::Custom:
        RequireKnownKeys(json, {"name", "type", "clips", "fields"}, file_, place);
        // The asset must exist before its fields are read, since they are written straight into
        // it.
        track.asset = track.custom->make_track();
        ReadAssetFields(json, track.custom->track_type, *track.asset, place);
        ReadClips(json, track, {"fields"});
        break;
    }
    return track;
  }

  void ReadClips(const nlohmann::json& json, TrackData& track, std::initializer_list<const char*> own_keys) {
    // A missing list means no clips and is no fault, unlike a signal track's markers, which must
    // be given.
    if (!json.contains("clips")) return;
    const nlohmann::json& clips = json["clips"];
    if (!clips.is_array()) Fail(track.place + ".clips", "expected a list of clips");
    // Every clip may have these keys; own_keys adds the ones for the track's kind, so "sound" on
    // an activation clip is an unknown key.
    std::vector<const char*> keys{"start", "duration", "easeIn", "easeOut"};
    keys.insert(keys.end(), own_keys.begin(), own_keys.end());
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const std::string at = track.place + ".clips[" + std::to_string(i) + "]";
      const nlohmann::json& c = clips[i];
      if (!c.is_object()) Fail(at, "expected a clip object");
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; }))
          Fail(at, "unknown key '" + it.key() + "'");
      }
      track.clips.push_back(ReadClip(c, track, at));
    }
  }

  // Reads the timing that all clips share, then what the track's kind adds. The track must already
  // have its kind and, for a registered type, its registration.
  TimelineClip ReadClip(const nlohmann::json& c, const TrackData& track, const std::string& at) {
    TimelineClip clip;
    if (!c.contains("start") || !c.contains("duration")) Fail(at, "a clip needs \"start\" and \"duration\"");
    clip.start = NotNegative(c["start"], at + ".start");
    clip.duration = Number(c["duration"], at + ".duration");
    if (clip.duration <= 0.0) Fail(at + ".duration", "expected seconds above 0, found " + Excerpt(c["duration"]));
    if (c.contains("easeIn")) clip.ease_in = NotNegative(c["easeIn"], at + ".easeIn");
    if (c.contains("easeOut")) clip.ease_out = NotNegative(c["easeOut"], at + ".easeOut");
    // Keeps the two ramps from overlapping, so that Weight can reach 1: with a duration of 2,
    // eases of 1.5 and 1 are refused, while 1 and 1 meet in the middle.
    if (clip.ease_in + clip.ease_out > clip.duration)
      Fail(at, "easeIn + easeOut is longer than the clip's duration");
    // A clip may end exactly at the duration.
    if (clip.end() > data_.duration) Fail(at, "the clip ends after the timeline's duration");
    switch (track.kind) {
      case TrackKind::Animation:
        clip.state = Name(c, "state", at);
        if (c.contains("layer")) {
          // The integer test comes first because get<long long>() throws on a value that is not a
          // number. The upper bound also makes the conversion to int below lossless.
          if (!c["layer"].is_number_integer() || c["layer"].get<long long>() < 0 || c["layer"].get<long long>() > 64)
            Fail(at + ".layer", "expected a layer index, found " + Excerpt(c["layer"]));
          clip.layer = c["layer"].get<int>();
        }
        break;
      case TrackKind::Audio: {
        const std::string sound = Name(c, "sound", at);
        // Resolved now, so the sounds must be loaded before the timelines; a wrong name is then
        // reported at load and not when the clip plays.
        clip.sound = AudioSystem::Get().FindClip(sound);
        if (!clip.sound) Fail(at + ".sound", "no sound named '" + sound + "' in sounds.json");
        break;
      }
      case TrackKind::Custom:
        clip.asset = track.custom->make_clip();
        ReadAssetFields(c, track.custom->clip_type, *clip.asset, at);
        break;
      default: break;
    }
    return clip;
  }

  // A registered type's reflected fields, from the entry's "fields".
  void ReadAssetFields(const nlohmann::json& entry, std::type_index cpp_type, Object& asset,
                       const std::string& place) const {
    // Without "fields", the asset keeps the values it was made with.
    if (!entry.contains("fields")) return;
    const nlohmann::json& fields = entry["fields"];
    const std::string at = place + ".fields";
    if (!fields.is_object()) Fail(at, "expected an object of field values, found " + Excerpt(fields));
    const TypeInfo* type = FindType(cpp_type);
    if (!type) {
      // An empty object is accepted even for a type without reflection, as there is nothing to
      // set.
      if (!fields.empty()) Fail(at, "this type reflects no fields");
      return;
    }
    // An asset belongs to no scene: its values cannot name scene objects.
    const ReadContext context{file_, [](std::string_view) -> GameObject* { return nullptr; }};
    // Fields can be declared by different types, so the asset is converted to the declaring type
    // for each.
    ReadFields(fields, *type, [&](const TypeInfo& declaring) { return declaring.self_of(&asset); }, context, at);
  }

  KeyChannels ReadChannels(const nlohmann::json& json, const std::string& place) const {
    KeyChannels keys;
    // One interpolation serves both channels. A channel that is not given stays empty, which
    // ApplyKeys takes as leave alone.
    keys.interpolation = Choice(json, "interpolation", Interpolations(), Interpolation::Linear, place);
    if (json.contains("position")) keys.position = ReadKeys(json["position"], place + ".position");
    if (json.contains("rotation")) keys.rotation = ReadKeys(json["rotation"], place + ".rotation");
    return keys;
  }

  std::vector<VectorKey> ReadKeys(const nlohmann::json& json, const std::string& place) const {
    // An empty list is a fault, so a channel that is given has at least one key, as SampleKeys
    // needs for front() and back().
    if (!json.is_array() || json.empty()) Fail(place, "expected a list of [seconds, [x, y, z]] keys");
    std::vector<VectorKey> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const std::string at = place + "[" + std::to_string(i) + "]";
      const nlohmann::json& key = json[i];
      if (!key.is_array() || key.size() != 2 || !key[1].is_array() || key[1].size() != 3)
        Fail(at, "expected [seconds, [x, y, z]], found " + Excerpt(key));
      VectorKey k;
      k.time = NotNegative(key[0], at + "[0]");
      // Equal times are refused too: SampleKeys and Slope divide by the time between keys.
      if (!keys.empty() && k.time <= keys.back().time) Fail(at + "[0]", "key times must increase");
      k.value = Vector3{static_cast<float>(Number(key[1][0], at + "[1][0]")),
                        static_cast<float>(Number(key[1][1], at + "[1][1]")),
                        static_cast<float>(Number(key[1][2], at + "[1][2]"))};
      keys.push_back(k);
    }
    return keys;
  }

  void ReadMarkers(const nlohmann::json& json, TrackData& track) const {
    const std::string place = track.place + ".markers";
    if (!json.contains("markers") || !json["markers"].is_array()) Fail(place, "expected a list of markers");
    // Faults name the marker's index in the file, because reading comes before sorting.
    for (std::size_t i = 0; i < json["markers"].size(); ++i)
      track.markers.push_back(ReadMarker(json["markers"][i], place + "[" + std::to_string(i) + "]"));
    // SignalPlayer walks the list once from the front and stops at the first marker still to come,
    // so the order matters. The stable sort lets markers of equal time fire as written.
    std::stable_sort(track.markers.begin(), track.markers.end(),
                     [](const SignalMarker& a, const SignalMarker& b) { return a.time < b.time; });
  }

  SignalMarker ReadMarker(const nlohmann::json& m, const std::string& at) const {
    if (!m.is_object()) Fail(at, "expected a marker object");
    RequireKnownKeys(m, {"time", "component", "op", "arg"}, file_, at);
    SignalMarker marker;
    if (!m.contains("time")) Fail(at, "a marker needs \"time\"");
    marker.time = NotNegative(m["time"], at + ".time");
    // A marker exactly at the duration is allowed: the last evaluation is made at that time and
    // fires it.
    if (marker.time > data_.duration) Fail(at + ".time", "the marker is after the timeline's duration");
    // Without "component", the operation is looked up on the game object itself.
    const TypeInfo* type = FindType(typeid(GameObject));
    if (m.contains("component")) {
      const std::string name = Name(m, "component", at);
      marker.component = FindType(name);
      if (!marker.component || !marker.component->is_component) Fail(at + ".component", "unknown component type '" + name + "'");
      type = marker.component;
    }
    const std::string op = Name(m, "op", at);
    // Also fills in owner_type, which SignalPlayer needs to convert its target before the call.
    marker.operation = type->FindOperation(op, &marker.owner_type);
    if (!marker.operation) Fail(at + ".op", type->name + " has no operation '" + op + "'");
    const FieldType* arg = marker.operation->argument;
    // The argument must be present exactly when the operation takes one, so neither a forgotten
    // nor a useless "arg" goes unnoticed.
    if (arg && !m.contains("arg")) Fail(at, "'" + op + "' needs an argument (" + arg->name + ")");
    if (!arg && m.contains("arg")) Fail(at + ".arg", "'" + op + "' takes no argument");
    if (arg) {
      if (arg->kind == FieldKind::ObjectRef || arg->kind == FieldKind::ComponentRef)
        Fail(at + ".arg", "a timeline belongs to no scene: its markers cannot pass scene objects");
      // The value is made and read once, at load; each play passes this same stored value to the
      // operation.
      marker.argument = arg->make();
      const ReadContext context{file_, [](std::string_view) -> GameObject* { return nullptr; }};
      ReadValue(m["arg"], *arg, marker.argument.get(), context, at + ".arg");
    }
    return marker;
  }

  std::string file_;
  TimelineData data_;
};

}  // namespace

// The name and file are taken as given: the name becomes the timeline's, the file appears in error
// messages.
TimelineData ReadTimeline(const nlohmann::json& json, const std::string& name, const std::string& file) {
  return Reader(name, file).Read(json);
}

}  // namespace engine
