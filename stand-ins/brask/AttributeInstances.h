#pragma once
// Attribute objects on fields: attributes whose constructor takes arguments (a former name, a
// range) keep their instance, not only their class. The registration block of a class attaches
// one to a field it declared with FieldAttribute; the field then also lists the attribute's class
// (brask_field_has_attribute), and readers such as the engine's field serialization get the
// instances back in declaration order.
#include <stdexcept> // a field the class does not declare
#include <string>
#include <vector>

#include "stand-ins/brask/Brask.h"

// Attaches the attribute object to the field; it is kept alive from then on.
void brask_field_add_attribute_object(BraskClassField* field, BraskObject* attribute);
// The attribute objects on the field whose class is `attributeClass` or derives from it.
std::vector<BraskObject*> brask_field_get_attribute_objects(BraskClassField* field, BraskClass* attributeClass);

namespace brask
{
// In a registration block: attaches `attribute` to the field of that name the block has declared.
// A name the class does not declare yet is a registration mistake and raises std::logic_error.
template <class T> ClassBuilder<T>& FieldAttribute(ClassBuilder<T>& c, const char* field, Object* attribute)
{
    BraskClassField* declared = nullptr;
    for (BraskClassField* f : c.Class()->fields)
        if (f->name == field)
            declared = f;
    if (declared == nullptr)
        throw std::logic_error(std::string("no field ") + field + " on " + c.Class()->name);
    brask_field_add_attribute_object(declared, attribute);
    return c;
}
} // namespace brask
