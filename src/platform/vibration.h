#pragma once
// The device vibration plugin: a connected gamepad rumbles; with none it does
// nothing.
class Vibration {
 public:
  static void Init();
  static void Vibrate(int milliseconds);
};
