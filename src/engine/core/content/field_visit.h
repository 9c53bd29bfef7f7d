#pragma once
// Walks the values a component holds in its reflected fields, into lists and
// records, for checks that look for values of one kind (templates, animators).
#include <functional>
#include <string>

#include "platform/reflect.h"

namespace engine {

// `path` is the value's place as content errors name it: the component's
// place, then ".field", "[index]" and so on ("Pool > ObjectPooling._ObjectsToPool[0].PoolingObject").
using FieldVisitor = std::function<void(const FieldType& type, const void* value, const std::string& path)>;

void VisitFieldValues(Component& component, const TypeInfo& type, const std::string& place,
                      const FieldVisitor& visit);

}  // namespace engine
