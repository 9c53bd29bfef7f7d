/*
 * Holds process-wide names and switches as static members, so no instance is needed.
 */
#pragma once
// Fixed names and switches, class-wide. Nothing in the game reads them; the
// ad front writes sceneName again when it starts.
#include <string>

class GameSettings {
 public:
  // Inline lets the header define these statics once for the whole program, without a source file.
  // They are not const, so an assignment is seen everywhere.
  static inline std::string sceneName = "Splash";
  static inline std::string FIRST_OPEN = "FIRST_OPEN";
  static inline std::string FULL_SCREEN_AD = "3f9c2a7b1d4e6f80";
  static inline std::string BANNER_AD = "8d1e5b7c0a9f2364";
  static inline std::string RECT_AD = "c47a90e2b5d318f6";
  static inline std::string REWARDED_AD = "5e2b8f41d7c0a939";
  // The switches all start false on each launch. Nothing here stores them, so a change lasts only
  // until the process ends.
  static inline bool CAN_SHOW_ADS = false;
  static inline bool PLAY_BUTTON = false;
  static inline bool EXIT_BUTTON = false;
  static inline bool SETTINGS_BUTTON = false;
  static inline bool BACK_BUTTON_GUN_SELECTION = false;
  static inline bool SELECT_BUTTON_GUN_SELECTION = false;
  static inline bool BACK_BUTTON_MODE_SELECTION = false;
  static inline bool NEXT_BUTTON_MODE_SELECTION = false;
  static inline bool BACK_BUTTON_LEVEL_SELECTION = false;
  static inline bool LEVEL_BUTTON = false;
  static inline bool PAUSE_BUTTON = false;
  static inline bool HOME_BUTTON = false;
  static inline bool RESTART_BUTTON = false;
  static inline bool COMPLETE_GAME = false;
  static inline bool FAIL_GAME = false;
  static inline bool NEXT_BUTTON = false;
};
