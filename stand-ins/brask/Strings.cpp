// Strings (immutable UTF-16), arrays and the System.Object virtuals.
#include "stand-ins/brask/BraskInternal.h"
#include "stand-ins/brask/BraskArrayCopy.h"

#include "Runtime/Utilities/UTF8.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

namespace brask
{
namespace
{
String* AllocString(int32_t length)
{
    if (length < 0)
        return nullptr;
    BraskClass* k = ClassOf<String>();
    // Header, length, the units and a terminating zero unit; strings hold no references.
    const size_t size = (size_t)kBraskObjectHeaderSize + 4 + ((size_t)length + 1) * 2;
    void* memory = gc::AllocAtomic(size);
    if (!memory)
        return nullptr;
    k->construct(memory);
    String* s = static_cast<String*>(memory);
    InitHeader(s, k);
    s->m_stringLength = length;
    return s;
}
} // namespace

String* String::New(std::string_view utf8)
{
    if (utf8.size() > (size_t)std::numeric_limits<int32_t>::max())
        return nullptr;
    // A short text converts on the stack (no heap call for the names and numbers made every frame);
    // a long one through a heap buffer. UTF-8 never needs more UTF-16 units than it has bytes.
    constexpr size_t kStackUnits = 256;
    UTF16 stackUnits[kStackUnits];
    std::vector<UTF16> heapUnits;
    UTF16* units = stackUnits;
    if (utf8.size() > kStackUnits)
    {
        heapUnits.resize(utf8.size());
        units = heapUnits.data();
    }
    int written = 0;
    // Illegal UTF-8 gives the empty string, as the converter reports no units for it.
    ConvertUTF8toUTF16(utf8.data(), (int)utf8.size(), units, written);
    return NewUTF16(units, written);
}

namespace
{
// NewShared's table: the strings it made last, each with its UTF-8 text, replaced in turn. In
// static storage, which the collector scans; the runtime's quit clean-up empties the references.
constexpr int kSharedStrings = 8;
constexpr size_t kSharedTextBytes = 1024;
struct SharedString
{
    size_t size = 0;
    char text[kSharedTextBytes];
    StaticRef<String> string;
};
struct SharedStrings
{
    std::mutex mutex;
    SharedString entries[kSharedStrings];
    int next = 0;
};
SharedStrings& Shared()
{
    static SharedStrings shared;
    return shared;
}
} // namespace

String* String::NewShared(std::string_view utf8)
{
    if (utf8.size() > kSharedTextBytes)
        return New(utf8);
    SharedStrings& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    for (SharedString& entry : shared.entries)
        if (entry.string.Get() != nullptr && entry.size == utf8.size() &&
            std::memcmp(entry.text, utf8.data(), utf8.size()) == 0)
            return entry.string.Get();
    String* made = New(utf8);
    if (made == nullptr)
        return nullptr;
    SharedString& entry = shared.entries[shared.next];
    shared.next = (shared.next + 1) % kSharedStrings;
    std::memcpy(entry.text, utf8.data(), utf8.size());
    entry.size = utf8.size();
    entry.string = made;
    return made;
}

String* String::NewUTF16(const uint16_t* units, int32_t length)
{
    String* s = AllocString(length);
    if (s && length > 0)
        std::memcpy(s->Chars(), units, (size_t)length * 2);
    return s;
}

String* String::Empty()
{
    static String* s_Empty = [] {
        BraskClass* k = ClassOf<String>();
        void* memory = gc::AllocUncollectable((size_t)kBraskObjectHeaderSize + 8);
        k->construct(memory);
        String* s = static_cast<String*>(memory);
        InitHeader(s, k);
        return s;
    }();
    return s_Empty;
}

String* String::Concat(String* a, String* b)
{
    const int32_t la = a ? a->Length() : 0, lb = b ? b->Length() : 0;
    if ((int64_t)la + lb > std::numeric_limits<int32_t>::max())
        Throw<System::OutOfMemoryException>("string too long");
    String* s = AllocString(la + lb);
    if (la)
        std::memcpy(s->Chars(), a->Chars(), (size_t)la * 2);
    if (lb)
        std::memcpy(s->Chars() + la, b->Chars(), (size_t)lb * 2);
    return s;
}

std::string String::ToUTF8() const
{
    // UTF-16 never needs more than four UTF-8 bytes a unit. A short text converts on the stack and
    // is copied at its own size, so that a result that fits the string's own storage (most names)
    // makes no heap call; the reserve of four bytes a unit would not fit it.
    constexpr int32_t kOnStack = 64;
    if (m_stringLength <= kOnStack)
    {
        char text[kOnStack * 4];
        int converted = 0;
        ConvertUTF16toUTF8(Chars(), m_stringLength, text, converted);
        return std::string(text, (size_t)converted);
    }
    std::string out((size_t)m_stringLength * 4, '\0');
    int written = 0;
    ConvertUTF16toUTF8(Chars(), m_stringLength, out.data(), written);
    out.resize((size_t)written);
    return out;
}

bool String::Equal(const String* a, const String* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->m_stringLength != b->m_stringLength)
        return false;
    return std::memcmp(a->Chars(), b->Chars(), (size_t)a->m_stringLength * 2) == 0;
}

bool String::Equals(Object* other)
{
    if (!other || other->GetClass() != GetClass())
        return false;
    return Equal(this, static_cast<String*>(other));
}

int32_t String::GetHashCode()
{
    uint32_t h = 2166136261u;
    for (int32_t i = 0; i < m_stringLength; ++i)
        h = (h ^ Chars()[i]) * 16777619u;
    return (int32_t)h;
}

String* Object::ToString()
{
    return String::New(GetClass()->FullName());
}
bool Object::Equals(Object* other)
{
    return this == other;
}
int32_t Object::GetHashCode()
{
    return (int32_t)((uintptr_t)this >> 4);
}
} // namespace brask

using namespace brask;

// ---- Strings ----------------------------------------------------------------------------------
BraskString* brask_string_new_wrapper(const char* text)
{
    return text ? String::New(text) : nullptr;
}
BraskString* brask_string_new_shared(const char* text)
{
    return text ? String::NewShared(text) : nullptr;
}
BraskString* brask_string_new_len(const char* text, uint32_t length)
{
    return text ? String::New(std::string_view(text, length)) : nullptr;
}
BraskString* brask_string_new_utf16(const uint16_t* units, int32_t length)
{
    return units || length == 0 ? String::NewUTF16(units, length) : nullptr;
}
int32_t brask_string_length(BraskString* s)
{
    return s ? s->Length() : 0;
}
uint16_t* brask_string_chars(BraskString* s)
{
    return s ? s->Chars() : nullptr;
}
char* brask_string_to_utf8(BraskString* s)
{
    if (!s)
        return nullptr;
    std::string text = s->ToUTF8();
    return strdup(text.c_str());
}

// ---- Arrays -----------------------------------------------------------------------------------
BraskClass* brask_array_class_get(BraskClass* element, uint32_t rank)
{
    if (!element || rank != 1)
        return nullptr;
    if (BraskClass* k = element->arrayClass.load(std::memory_order_acquire))
        return k;
    std::lock_guard<std::recursive_mutex> lock(detail::RegistryMutex());
    if (BraskClass* k = element->arrayClass.load(std::memory_order_relaxed))
        return k;
    BraskClass* k = detail::NewClass();
    k->name = element->name + "[]";
    k->nameSpace = element->nameSpace;
    k->parent = ClassOf<ArrayBase>();
    k->flags = BRASK_CLASS_PUBLIC | BRASK_CLASS_SEALED | BRASK_CLASS_SERIALIZABLE;
    k->isArray = true;
    k->type.typeCode = BRASK_TYPE_SZARRAY;
    k->elementClass = element;
    k->instanceSize = kBraskArrayHeaderSize;
    k->valueSize = (int32_t)sizeof(void*);
    k->construct = k->parent->construct;
    // Arrays of primitives, enums and structures without references hold no references and are
    // not scanned.
    k->pointerFree = element->valueType && element->pointerFree;
    k = detail::FinishClass(k, element->image ? element->image->name.c_str() : kCorlibImage);
    element->arrayClass.store(k, std::memory_order_release);
    return k;
}

namespace
{
// A new rank-1 array of `length` elements of the element class. Uncleared (pointer-free element
// types only, else null) leaves the elements unwritten for the caller to fill; the header is
// cleared either way.
ArrayBase* NewArray(BraskClass* elementClass, uintptr_t length, bool cleared)
{
    BraskClass* k = brask_array_class_get(elementClass, 1);
    if (!k || (!cleared && !k->pointerFree))
        return nullptr;
    const size_t elementSize = (size_t)elementClass->valueSize;
    if (elementSize && length > (std::numeric_limits<size_t>::max() - kBraskArrayHeaderSize) / elementSize)
        return nullptr;
    const size_t size = kBraskArrayHeaderSize + length * elementSize;
    void* memory = !k->pointerFree ? gc::Alloc(size) : cleared ? gc::AllocAtomic(size) : gc::AllocAtomicUncleared(size);
    if (!memory)
        return nullptr;
    if (!cleared)
        std::memset(memory, 0, kBraskArrayHeaderSize);
    k->construct(memory);
    ArrayBase* a = static_cast<ArrayBase*>(memory);
    InitHeader(a, k);
    a->m_MaxLength = length;
    return a;
}
} // namespace

BraskArray* brask_array_new(BraskClass* elementClass, uintptr_t length)
{
    return NewArray(elementClass, length, true);
}

BraskArray* brask_array_new_copy(BraskClass* elementClass, const void* elements, uintptr_t length)
{
    ArrayBase* a = NewArray(elementClass, length, false);
    if (a != nullptr && length != 0)
        std::memcpy(a->Data(), elements, length * (size_t)elementClass->valueSize);
    return a;
}

uintptr_t brask_array_length(BraskArray* array)
{
    return array ? array->Length() : 0;
}
char* brask_array_addr_with_size(BraskArray* array, int elementSize, uintptr_t index)
{
    return array ? static_cast<char*>(array->Data()) + (size_t)elementSize * index : nullptr;
}
