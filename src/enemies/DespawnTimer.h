#pragma once
// Removes a short-lived effect object (a soldier's coins or smoke) a fixed
// time after it starts.
#include "platform/component.h"

class DespawnTimer : public Component {
 public:
  float despawnTime = 2.0f;

 protected:
  void OnStart() override;
};
