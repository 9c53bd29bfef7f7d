/*
 * Runs salvo on faulty input and checks that it refuses: exit status 2, one line on stderr naming
 * the source and the place, nothing on stdout. The content cases put a fault into a fresh copy of
 * the content folder and pass that copy with --content; the setting cases put it into the data
 * folder's settings.json or into a flag. The last two tests ask for a scene and a bot mode that
 * are not listed. All of them end in ExpectRefused, which holds the rules for the message. The
 * rows quote the content and the program's wording, so a change to either may need one here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using program_tests::RunSalvo;
using testing_support::TempDir;

// A copy of the game's content with one text in one file replaced.
class BrokenContent {
 public:
  // Only the first match of the text is replaced, so a row must quote enough to hit the place it
  // means. Only the copy is written to, so cases cannot disturb each other or the source folder.
  BrokenContent(const std::string& file, const std::string& from, const std::string& to) {
    // Copying a folder onto one that exists puts its entries directly inside, which is why file
    // can be joined to the copy's path. Without recursive, the files in scenes, templates and the
    // other subfolders would be left out.
    fs::copy(fs::path(SALVO_SOURCE_DIR) / "content", content_.path(), fs::copy_options::recursive);
    const fs::path path = content_.path() / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const std::size_t at = body.find(from);
    if (at == std::string::npos) {
      // gtest's fatal assertions cannot be used in a constructor, hence a recorded failure and a
      // plain return. The test goes on with an unbroken copy, so a failed refusal check after this
      // message is only its echo: update the row's text first.
      ADD_FAILURE() << file << " no longer holds " << from;
      return;
    }
    body.replace(at, from.size(), to);
    program_tests::WriteFile(path, body);
  }
  fs::path dir() const { return content_.path(); }

 private:
  TempDir content_;
};

// One message on stderr, naming the file and the place; nothing ran. A content
// file may be named from the content folder or with the folder in front.
void ExpectRefused(const program_tests::Outcome& run, const std::string& file_and_place,
                   const std::string& detail, const fs::path& content_dir = {}) {
  EXPECT_EQ(run.status, 2) << "-1: it did not exit by itself; stderr: " << run.err;
  // Fatal, because front() below needs a line to read. It returns from this helper only, not from
  // the calling test.
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  const std::string lead = "salvo: ";
  std::string message = run.ErrLines().front();
  const std::string folder = content_dir.empty() ? "" : content_dir.string() + "/";
  if (!folder.empty() && message.rfind(lead + folder, 0) == 0)
    message.erase(lead.size(), folder.size());
  // rfind from position 0 can match only at the start, so the place must open the message, while
  // the detail below may stand anywhere in it.
  EXPECT_EQ(message.rfind(lead + file_and_place, 0), 0u) << message;
  EXPECT_NE(message.find(detail), std::string::npos) << message;
  EXPECT_EQ(run.out, "");
}

// One content fault and the refusal it must bring. The place is what follows "salvo: " in the
// message, and it may name another file than the one broken, since some faults show only where the
// text is used.
struct Breakage {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  const char* file_and_place;
  const char* detail;
};

// gtest finds this through argument-dependent lookup; without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class ContentErrors : public ::testing::TestWithParam<Breakage> {};

TEST_P(ContentErrors, AreRefusedNamingTheFileAndThePlace) {
  const Breakage& b = GetParam();
  BrokenContent content(b.file, b.from, b.to);
  // A new data folder for each case keeps settings and saves of other runs out of the result.
  TempDir data;
  // The copy's folder goes in twice: to the program as --content, and to ExpectRefused as the
  // folder it may cut from the message.
  ExpectRefused(RunSalvo(program_tests::TracedRun(
                    data.path(), {"--seconds", "5", "--content", content.dir().string()})),
                b.file_and_place, b.detail, content.dir());
}

// A row's fault and its blame can lie apart. MisspeltPoolTag changes the tag in
// templates/pool/Bullet.json to "Bulet", but the message must start with scenes/GamePlay.json,
// whose pool uses that template. SceneWithoutFile edits build.json and expects the blame on
// scenes/Ghost.json, the file its new entry calls for. The lambda makes each row's name part of
// the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    OneFileBroken, ContentErrors,
    ::testing::Values(
        Breakage{"BadJson", "scenes/MainMenu.json", "\"objects\": [", "\"objects\": [,",
                 "scenes/MainMenu.json: line 2", "not valid JSON"},
        Breakage{"UnknownComponent", "templates/services/SoundManager.json",
                 "{\"type\": \"SoundManager\"}", "{\"type\": \"SoundManagr\"}",
                 "templates/services/SoundManager.json: SoundManager",
                 "unknown component type 'SoundManagr'"},
        Breakage{"DanglingReference", "scenes/Splash.json", "\"Canvas/SplashBar\"",
                 "\"Canvas/NoBar\"", "scenes/Splash.json: Canvas > SplashScripts._splashslider",
                 "no object at 'Canvas/NoBar'"},
        Breakage{"DanglingReferenceInTemplate", "templates/ui/LoadingPanel.json",
                 "\"_loadingSlider\": \"Bar\"", "\"_loadingSlider\": \"Barr\"",
                 "templates/ui/LoadingPanel.json: LoadingPanel > LoadingScript._loadingSlider",
                 "no object at 'Barr'"},
        Breakage{"UnknownTemplate", "scenes/MainMenu.json", "\"ui/LoadingPanel\"", "\"ui/NoPanel\"",
                 "scenes/MainMenu.json: Canvas", "no template named 'ui/NoPanel'"},
        Breakage{"WrongFieldKind", "templates/services/SoundManager.json", "\"volume\": 0.6",
                 "\"volume\": \"loud\"",
                 "templates/services/SoundManager.json: SoundManager > AudioSource.volume",
                 "expected a number"},
        Breakage{"UnknownClip", "templates/services/SoundManager.json", "\"menu_theme\"",
                 "\"no_theme\"",
                 "templates/services/SoundManager.json: SoundManager > AudioSource.clip",
                 "no AudioClip named 'no_theme'"},
        Breakage{"UnknownField", "scenes/MainMenu.json", "\"SALVO\", \"fontSize\"", "\"SALVO\", \"fontSiz\"",
                 "scenes/MainMenu.json: Canvas/Title > Text", "no field 'fontSiz'"},
        Breakage{"SceneWithoutFile", "build.json", "\"GamePlay\"]", "\"GamePlay\", \"Ghost\"]",
                 "scenes/Ghost.json", "cannot be read"},
        Breakage{"WrongKindInSounds", "sounds.json", "\"tempo\": 96", "\"tempo\": \"fast\"",
                 "sounds.json: menu_theme.tempo", "expected a number"},
        // Names code and content share as text.
        Breakage{"MisspeltPoolTag", "templates/pool/Bullet.json", "\"tag\": \"Bullet\"",
                 "\"tag\": \"Bulet\"",
                 "scenes/GamePlay.json: ObjectPooling > ObjectPooling._ObjectsToPool[0].PoolingObject",
                 "template 'pool/Bullet' is tagged 'Bulet' (templates/pool/Bullet.json)"},
        Breakage{"MisspeltAnimatorState", "animators/hit_score.json", "\"killtxt\"", "\"kiltxt\"",
                 "templates/enemies/AISoldier.json: AISoldier > EnemyScripts",
                 "no state 'killtxt' in animators/soldier.json or animators/hit_score.json"},
        Breakage{"GunPlayingAnotherController", "templates/weapons/BulldogRifle.json",
                 "\"controller\": \"weapon\"", "\"controller\": \"soldier\"",
                 "templates/weapons/BulldogRifle.json: Bulldog Rifle > AutomaticGunScriptVarnok",
                 "in animators/soldier.json, which AutomaticGunScriptVarnok plays"},
        Breakage{"MisspeltBoundOperation", "scenes/GamePlay.json", "\"op\": \"EnemySpawn\"",
                 "\"op\": \"EnemySpwan\"",
                 "scenes/GamePlay.json: Mode0_Dust/Level4_Houses > LevelManager.GameState[3]",
                 "SpawnEnemyOneByOne has no operation 'EnemySpwan'"},
        Breakage{"MisspeltObjectTag", "templates/enemies/ExplosiveBarrel.json", "\"tag\": \"ExplosiveBarrel\"",
                 "\"tag\": \"ExplosivBarrel\"", "templates/pool/Bullet.json: Bullet > BulletScript",
                 "no object in content is tagged 'ExplosiveBarrel', which BulletScript looks for"},
        Breakage{"UnknownOptionKey", "scenes/MainMenu.json", "\"key\": \"Opt.Gyro\"", "\"key\": \"Opt.Gyr\"",
                 "scenes/MainMenu.json: Canvas/Options/Card/Gyro > OptionRow.key",
                 "expected a key of the game's options (Opt.*)"},
        // A number beyond the range of a double is malformed JSON too.
        Breakage{"NumberOverflowInScene", "scenes/MainMenu.json", "\"fontSize\": 120",
                 "\"fontSize\": 1e400", "scenes/MainMenu.json: ", ""},
        Breakage{"NumberOverflowInSounds", "sounds.json", "\"tempo\": 96", "\"tempo\": 1e400",
                 "sounds.json: ", ""},
        // The defaults define every setting and its kind.
        Breakage{"WrongKindInDefaults", "settings.json", "\"fill_rate\": 1.0",
                 "\"fill_rate\": \"full\"", "settings.json: ads.fill_rate", ""},
        Breakage{"MissingDefault", "settings.json", "\"fill_rate\": 1.0,", "",
                 "settings.json: ads.fill_rate", ""},
        Breakage{"DefaultOutOfRange", "settings.json", "\"timeout\": 5.0", "\"timeout\": 50",
                 "settings.json: remote_config.timeout", "at most 5"},
        // An outside link opens only as a web address.
        Breakage{"LinkNotAWebAddress", "settings.json", "\"https://salvo-game.example/privacy\"",
                 "\"file:///etc/passwd\"", "settings.json: links.privacy", "http:// or https://"},
        Breakage{"LinkMissing", "settings.json", "\"rate\": \"https://salvo-game.example/rate\",", "",
                 "settings.json: links.rate", "missing"}),
    [](const auto& test) { return std::string(test.param.name); });

// A timeline is content of its own folder, read before the scenes that name it.
TEST(TimelineErrors, AMalformedTimelineStopsTheStartNamingItsFileAndPlace) {
  // The fault here is a whole new file, which BrokenContent cannot make: it only changes text that
  // is already there.
  TempDir content;
  fs::copy(fs::path(SALVO_SOURCE_DIR) / "content", content.path(), fs::copy_options::recursive);
  // The eases add up to 0.7 + 0.7 = 1.4, more than the clip's duration of 1. The clip itself runs
  // from 1 to 2, inside the timeline's 5. No scene is changed to name this file, so it must be
  // refused without being used.
  program_tests::WriteFile(content.path() / "timelines" / "broken.json", R"({"duration": 5, "tracks": [
      {"name": "Crate", "type": "activation", "clips": [{"start": 1, "duration": 1, "easeIn": 0.7, "easeOut": 0.7}]}]})");
  TempDir data;
  ExpectRefused(RunSalvo(program_tests::TracedRun(data.path(), {"--seconds", "5", "--content", content.path().string()})),
                "timelines/broken.json: tracks[0].clips[0]", "easeIn + easeOut is longer than the clip's duration",
                content.path());
}

// One faulty setting from one of two sources: a row fills data_settings or flag_value and leaves
// the other null. The flag comes last and has a default, so only rows for --store need to give it.
struct BadSetting {
  const char* name;
  const char* data_settings;   // DATA/settings.json, or null for none
  const char* flag_value;      // KEY=VALUE of the flag, or null for none
  const char* source_and_key;  // "DATA/" stands for the data folder
  const char* detail;
  const char* flag = "--ads";
};

void PrintTo(const BadSetting& b, std::ostream* os) { *os << b.name; }

class SettingErrors : public ::testing::TestWithParam<BadSetting> {};

TEST_P(SettingErrors, AreRefusedNamingTheSourceAndTheKey) {
  const BadSetting& b = GetParam();
  TempDir data;
  // A flag row writes no settings.json, so its flag is the only setting the test adds.
  if (b.data_settings) program_tests::WriteFile(data.path() / "settings.json", b.data_settings);
  std::vector<std::string> args = {"--headless", "--seconds", "1", "--data-dir",
                                   data.path().string()};
  if (b.flag_value) args.insert(args.end(), {b.flag, b.flag_value});
  std::string source_and_key = b.source_and_key;
  // The folder's path is known only once TempDir has made it, so rows write "DATA/" and those 5
  // characters are swapped here. With the folder /tmp/d, "DATA/settings.json: ads.fill_rate"
  // becomes "/tmp/d/settings.json: ads.fill_rate". Flag rows start with "--" and stay as they are.
  if (source_and_key.rfind("DATA/", 0) == 0)
    source_and_key.replace(0, 5, data.path().string() + "/");
  // Without a content folder nothing is cut from the message, so a settings file must appear with
  // its full path.
  ExpectRefused(RunSalvo(args), source_and_key, b.detail);
}

// A value nested 50,000 deep, and one 10,000 deep that is merely of the wrong kind.
const std::string kDeepSetting = "{\"ads\": {\"fill_rate\": " + std::string(50'000, '[') +
                                 std::string(50'000, ']') + "}}";
// 200 arrays inside two objects make 202 levels, under the limit of 256, so this text parses and
// is refused for its kind instead. The rows keep only c_str() pointers into these strings, which
// therefore have to outlive the tests.
const std::string kLongSetting = "{\"ads\": {\"fill_rate\": " + std::string(200, '[') +
                                 std::string(200, ']') + "}}";
// The value is 400 characters long; the message must show its first 80, all opening brackets, and
// then an ellipsis, given here as its UTF-8 bytes.
const std::string kLongSettingShown = "expected a number, found " + std::string(80, '[') + "\xE2\x80\xA6";

// Column 277 follows from kDeepSetting: 22 characters stand before the first bracket, so column
// 277 holds the 255th. With the two objects around it that is level 257, the first beyond 256.
// Flag rows expect the flag as it was typed, then the full key: "fill_rate=2" after --ads is
// reported as ads.fill_rate.
INSTANTIATE_TEST_SUITE_P(
    Layers, SettingErrors,
    ::testing::Values(BadSetting{"UserWrongKind", R"({"ads": {"fill_rate": "all"}})", nullptr,
                                 "DATA/settings.json: ads.fill_rate", "expected a number"},
                      BadSetting{"UserUnknownKey", R"({"ads": {"fill_rat": 1}})", nullptr,
                                 "DATA/settings.json: ads.fill_rat", "unknown setting"},
                      BadSetting{"UserOutOfRange", R"({"remote_config": {"timeout": 9}})", nullptr,
                                 "DATA/settings.json: remote_config.timeout", "at most 5"},
                      BadSetting{"UserBadJson", R"({"ads": )", nullptr, "DATA/settings.json: line",
                                 "not valid JSON"},
                      BadSetting{"UserNestedTooDeep", kDeepSetting.c_str(), nullptr,
                                 "DATA/settings.json: line 1, column 277",
                                 "nested deeper than 256 levels"},
                      BadSetting{"UserLongValue", kLongSetting.c_str(), nullptr,
                                 "DATA/settings.json: ads.fill_rate",
                                 kLongSettingShown.c_str()},
                      BadSetting{"UserNumberOverflow", R"({"ads": {"view_length": 1e400}})",
                                 nullptr, "DATA/settings.json: ", ""},
                      BadSetting{"FlagWrongKind", nullptr, "fill_rate=lots",
                                 "--ads fill_rate=lots: ads.fill_rate", "expected a number"},
                      BadSetting{"FlagOutOfRange", nullptr, "fill_rate=2",
                                 "--ads fill_rate=2: ads.fill_rate", "from 0 to 1"},
                      BadSetting{"FlagNoRetryInterval", nullptr, "view_retry_interval=0",
                                 "--ads view_retry_interval=0: ads.view_retry_interval", "more than 0"},
                      BadSetting{"FlagNotABool", nullptr, "complete_views=maybe",
                                 "--ads complete_views=maybe: ads.complete_views", "true or false"},
                      BadSetting{"FlagUnknownKey", nullptr, "nothing=1",
                                 "--ads nothing=1: ads.nothing", "unknown setting"},
                      BadSetting{"StoreUnknownOutcome", nullptr, "outcome=later",
                                 "--store outcome=later: store.outcome", "no outcome 'later'", "--store"},
                      BadSetting{"StoreNegativeLatency", nullptr, "latency=-1",
                                 "--store latency=-1: store.latency", "0 or more", "--store"},
                      BadSetting{"StoreUnknownKey", nullptr, "outcomes=ask",
                                 "--store outcomes=ask: store.outcomes", "unknown setting", "--store"},
                      BadSetting{"StoreEmptyReason", R"({"store": {"fail_reason": ""}})", nullptr,
                                 "DATA/settings.json: store.fail_reason", "expected a reason"},
                      BadSetting{"StoreOutcomeWrongKind", R"({"store": {"outcome": 1}})", nullptr,
                                 "DATA/settings.json: store.outcome", "expected a text"}),
    [](const auto& test) { return std::string(test.param.name); });

// The name comes from the command line, but the blame goes to the list it is missing from. No
// folder is passed to ExpectRefused, so build.json must be named without one in front.
TEST(StartScene, AnUnknownSceneIsRefusedNamingTheBuildList) {
  TempDir data;
  ExpectRefused(RunSalvo({"--headless", "--seconds", "1", "--scene", "Nowhere", "--data-dir",
                          data.path().string()}),
                "build.json: scenes", "no scene 'Nowhere'");
}

// Modes count from 0: with 2 listed, 0 and 1 exist and 2 is the first to be refused. Listing
// another mode in bot.json means raising the number in both the arguments and the expected text.
TEST(BotMode, AModeTheRouteDoesNotListIsRefusedNamingTheBotsSettings) {
  TempDir data;
  ExpectRefused(RunSalvo({"--headless", "--seconds", "1", "--bot", "--bot-mode", "2", "--data-dir",
                          data.path().string()}),
                "bot.json: route.modes", "lists 2 modes, so there is no --bot-mode 2");
}
}  // namespace
