#pragma once
// A settings file of the game's own content (a JSON object), read once at
// start-up and checked as it is read. A fault is refused like every content
// fault: Load (a missing file, broken JSON), RequireKnownKeys and Fail throw
// the engine's content error naming the file and the place, and the start
// ends with exit status 2.
//
//   const ContentFile file = ContentFile::Load(dir / "walker.json", "walker.json");
//   file.RequireKnownKeys({"speed"});
//   const ContentValue speed = file.root()["speed"];
//   if (!speed.isNumber()) file.Fail("speed", "expected a number");
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

// One value in a content file; "missing" for a key or index not there.
class ContentValue {
 public:
  bool isMissing() const { return !node_; }
  bool isObject() const;
  bool isList() const;
  bool isText() const;
  bool isNumber() const;
  // Of an object; missing for a key it lacks (or when this is no object).
  ContentValue operator[](std::string_view key) const;
  // Of a list: its length and elements; 0 and missing for anything else.
  std::size_t size() const;
  ContentValue operator[](std::size_t index) const;
  // The text or number; empty or 0 for a value of another kind.
  std::string text() const;
  double number() const;

 private:
  friend class ContentFile;
  // Keeps the whole file alive, pointing at this value inside it.
  explicit ContentValue(std::shared_ptr<const void> node) : node_(std::move(node)) {}
  std::shared_ptr<const void> node_;
};

class ContentFile {
 public:
  // `shown_name` is how errors name the file ("bot.json").
  static ContentFile Load(const std::filesystem::path& path, std::string shown_name);

  const ContentValue& root() const { return root_; }
  // Refuses a root key outside `allowed`.
  void RequireKnownKeys(std::initializer_list<const char*> allowed) const;
  // Refuses a key of `object` outside `allowed`, naming it under `place`.
  void RequireKnownKeys(const ContentValue& object, const std::string& place,
                        std::initializer_list<const char*> allowed) const;
  // Refuses the file, naming `place` (empty: the file as a whole).
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const;

 private:
  ContentFile(std::string shown_name, ContentValue root)
      : shown_name_(std::move(shown_name)), root_(std::move(root)) {}
  std::string shown_name_;
  ContentValue root_;
};
