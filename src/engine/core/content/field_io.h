#pragma once
// Reading field values from content JSON (validating as it goes) and writing
// them back as JSON for the trace's inspect lines.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/reflect.h"

namespace engine {

struct ReadContext {
  std::string file;
  // Finds the object a reference path names in the file's scope, or null.
  std::function<GameObject*(std::string_view path)> resolve;
};

// Throws a ContentError naming ctx.file and `place` when the value does not fit.
void ReadValue(const nlohmann::json& value, const FieldType& type, void* destination,
               const ReadContext& ctx, const std::string& place);

// Reads every key of `values` (except those in `skip`) into the fields of
// `type`; `self_for(declaring type)` gives the object each field lives in.
void ReadFields(const nlohmann::json& values, const TypeInfo& type,
                const std::function<void*(const TypeInfo& declaring)>& self_for,
                const ReadContext& ctx, const std::string& place,
                std::initializer_list<const char*> skip = {});

nlohmann::json WriteValue(const FieldType& type, const void* source);
// The double whose shortest text is the float's own: 0.1f prints as 0.1.
double JsonNumberOf(float value);
// A field's current value, through its address or its getter.
nlohmann::json WriteField(const FieldInfo& field, void* self);

}  // namespace engine
