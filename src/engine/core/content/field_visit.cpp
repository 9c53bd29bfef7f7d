/*
 * Shows a visitor every reflected value of a component, going down into lists and records.
 * VisitFields walks a type and then its bases, and passes each field to VisitValue, which reports
 * the value and descends, coming back to VisitFields for a record. The path is extended at each
 * step.
 */
#include "engine/core/content/field_visit.h"

#include <memory>

namespace engine {

namespace {
// Declared ahead because the two functions call each other.
void VisitFields(const TypeInfo& type, const std::function<void*(const TypeInfo&)>& self_for,
                 const std::string& place, const FieldVisitor& visit);

void VisitValue(const FieldType& type, void* value, const std::string& path, const FieldVisitor& visit) {
  // A list or record is reported before its contents.
  visit(type, value, path);
  if (type.kind == FieldKind::List) {
    for (std::size_t i = 0; i < type.list_size(value); ++i)
      VisitValue(*type.element, type.list_at(value, i), path + "[" + std::to_string(i) + "]", visit);
  } else if (type.kind == FieldKind::Record) {
    if (const TypeInfo* record = FindType(type.cpp_type))
      VisitFields(*record, [value](const TypeInfo&) { return value; }, path, visit);
  }
}

void VisitFields(const TypeInfo& type, const std::function<void*(const TypeInfo&)>& self_for,
                 const std::string& place, const FieldVisitor& visit) {
  for (const TypeInfo* declaring = &type; declaring; declaring = declaring->base()) {
    for (const FieldInfo& field : declaring->fields) {
      const std::string path = place + "." + field.name;
      void* self = self_for(*declaring);
      if (field.address) {
        VisitValue(*field.type, field.address(self), path, visit);
      } else {
        // The getter's result lives only until this step ends, so a visitor must not keep the
        // pointer.
        std::shared_ptr<void> value = field.type->make();
        field.get(self, value.get());
        VisitValue(*field.type, value.get(), path, visit);
      }
    }
  }
}
}  // namespace

void VisitFieldValues(Component& component, const TypeInfo& type, const std::string& place,
                      const FieldVisitor& visit) {
  // self_of is asked for each declaring type, since a base part may sit at another address than
  // the component.
  VisitFields(type, [&component](const TypeInfo& declaring) { return declaring.self_of(&component); },
              place, visit);
}

}  // namespace engine
