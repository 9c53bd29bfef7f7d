// The options of our own: defaults, what a stored value outside an option's
// range reads as, the palette they choose, and refused writes.
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include "app/Palette.h"
#include "platform/store.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

TEST(GameOptions, ReadTheirDefaultsUntilSetAndKeepWhatIsSet) {
  GameSession game;
  for (const GameOptions::Option& option : GameOptions::All()) {
    SCOPED_TRACE(std::string(option.key));
    EXPECT_EQ(GameOptions::Get(option.key), option.defaultValue);
    const int other = (option.defaultValue + 1) % option.choices;
    GameOptions::Set(option.key, other);
    EXPECT_EQ(GameOptions::Get(option.key), other);
    EXPECT_EQ(Prefs::GetInt(option.key, -1), other);
  }
}

TEST(GameOptions, RefuseValuesOutsideTheirChoicesAndKeysOfNoOption) {
  GameSession game;
  GameOptions::Set(GameOptions::kFrameCap, 3);
  GameOptions::Set(GameOptions::kFrameCap, -1);
  EXPECT_FALSE(Prefs::HasKey(GameOptions::kFrameCap));
  GameOptions::Set("Opt.NoSuchOption", 1);
  EXPECT_FALSE(Prefs::HasKey("Opt.NoSuchOption"));
  EXPECT_EQ(GameOptions::Get("Opt.NoSuchOption"), 0);
  Prefs::SetInt(GameOptions::kGyroSpeed, 9);  // written by another build
  EXPECT_EQ(GameOptions::Get(GameOptions::kGyroSpeed), 1);
}

TEST(Palette, TheColourBlindChoiceSwapsEveryColourThatCarriesMeaningButTheHitMarker) {
  GameSession game;
  constexpr PaletteRole kRoles[] = {PaletteRole::Health, PaletteRole::LowHealth, PaletteRole::HitFlash,
                                    PaletteRole::EnemyMark, PaletteRole::HeadShotMarker, PaletteRole::Accent};
  std::vector<Color> standard;
  for (PaletteRole role : kRoles) standard.push_back(Palette::Of(role));
  const Color marker = Palette::Of(PaletteRole::HitMarker);
  GameOptions::Set(GameOptions::kPalette, 1);
  EXPECT_EQ(Palette::Current(), 1);
  for (std::size_t i = 0; i < std::size(kRoles); ++i) EXPECT_NE(Palette::Of(kRoles[i]), standard[i]) << i;
  EXPECT_EQ(Palette::Of(PaletteRole::HitMarker), marker) << "white reads for everyone";
  // Health and danger differ in lightness as well as hue, so they part even without colour.
  const Color health = Palette::Of(PaletteRole::Health);
  const Color danger = Palette::Of(PaletteRole::LowHealth);
  auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  EXPECT_GT(luma(health) - luma(danger), 0.15f);
}

}  // namespace
