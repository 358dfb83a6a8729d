// The table of attribute objects on fields: per field, strong handles in declaration order.
#include "stand-ins/brask/AttributeInstances.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
// Keeps attribute instances in one process-wide map keyed by field pointer, because a field's own
// metadata lists only attribute classes; adding updates both, while the getter filters the map's
// handles by class.
struct FieldAttributeTable
{
    std::mutex mutex;
    std::map<BraskClassField*, std::vector<brask::GCHandle>> byField;
};

FieldAttributeTable& Table()
{
    // Never deleted, so no GCHandle destructor runs at process exit to free handles.
    static FieldAttributeTable* table = new FieldAttributeTable; // lives as long as the classes
    return *table;
}
} // namespace

void brask_field_add_attribute_object(BraskClassField* field, BraskObject* attribute)
{
    if (field == nullptr || attribute == nullptr)
        return;
    BraskClass* klass = attribute->GetClass();
    // Two instances of one class leave a single class entry here but two handles in the table.
    if (std::find(field->attributes.begin(), field->attributes.end(), klass) == field->attributes.end())
        field->attributes.push_back(klass);
    FieldAttributeTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The first attribute for a field creates its vector; appending preserves declaration order.
    table.byField[field].emplace_back(attribute);
}

std::vector<BraskObject*> brask_field_get_attribute_objects(BraskClassField* field, BraskClass* attributeClass)
{
    std::vector<BraskObject*> found;
    FieldAttributeTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.byField.find(field);
    if (it == table.byField.end())
        return found;
    for (const brask::GCHandle& handle : it->second)
    {
        BraskObject* attribute = handle.Target();
        // The null test must come first, since GetClass reads the object.
        if (attribute != nullptr && brask_class_is_subclass_of(attribute->GetClass(), attributeClass, false))
            found.push_back(attribute);
    }
    return found;
}
