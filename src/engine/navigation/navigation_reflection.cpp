// What content may set on a navigation agent. A negative or endless value has
// no meaning for any of them: the load refuses it rather than guess.
#include <cmath>

#include "platform/navigation.h"
#include "platform/reflect.h"

namespace {

const char* ZeroOrMore(const float& value) {
  return std::isfinite(value) && value >= 0.0f ? nullptr : "expected a number, 0 or more";
}

const char* AboveZero(const float& value) {
  return std::isfinite(value) && value > 0.0f ? nullptr : "expected a number above 0";
}

}  // namespace

REFLECT_TYPE(NavMeshAgent) {
  type.Field("speed", &NavMeshAgent::speed, ZeroOrMore)
      .Field("acceleration", &NavMeshAgent::acceleration, ZeroOrMore)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed, ZeroOrMore)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, ZeroOrMore)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("radius", &NavMeshAgent::radius, AboveZero)
      .Field("height", &NavMeshAgent::height, AboveZero)
      .Operation("SetDestination", &NavMeshAgent::SetDestination)
      .Operation("Warp", &NavMeshAgent::Warp)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
}
