/*
 * Queues calls that native code makes to scripts by name, then delivers them in a later pass.
 * KestoSendMessage copies its three texts into a WebMessage and appends it to the one WebScripting
 * queue. ProcessSendMessages walks that queue, finds each target object at the message's turn,
 * turns the stored value into a script argument and sends it. SimpleString and VariantValue own
 * deep copies of their data, so a queued message doesn't depend on its sender's memory. One
 * recursive mutex guards the queue and the delivering flag.
 */
#include "Runtime/Misc/KestoSendMessage.h"

#include <cstring>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/ICallString.h"
#include "stand-ins/brask/BraskApi.h"

// ---- SimpleString ----

SimpleString::SimpleString(const char* text, uint32_t length)
{
    Assign(text, length);
}

SimpleString::SimpleString(const SimpleString& other)
{
    // Passing the stored length instead of measuring again keeps bytes that follow an embedded
    // NUL.
    Assign(other.m_Data, other.m_Length);
}

SimpleString::SimpleString(SimpleString&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Data(std::exchange(other.m_Data, nullptr))
{
}

SimpleString& SimpleString::operator=(const SimpleString& other)
{
    if (this != &other)
    {
        // The copy is made before the old text is released, so a failed allocation leaves this
        // object unchanged.
        SimpleString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SimpleString& SimpleString::operator=(SimpleString&& other) noexcept
{
    // Without this test a self-move would free the buffer and then keep pointing at it.
    if (this != &other)
    {
        delete[] m_Data;
        m_Length = std::exchange(other.m_Length, 0);
        m_Data = std::exchange(other.m_Data, nullptr);
    }
    return *this;
}

SimpleString::~SimpleString()
{
    delete[] m_Data;
}

// Only constructors call this: it overwrites m_Data without freeing it. "abc" with kMeasure stores
// length 3 in 4 bytes; with length 2 it stores "ab".
void SimpleString::Assign(const char* text, uint32_t length)
{
    // The early returns below rely on this empty state.
    m_Length = 0;
    m_Data = nullptr;
    if (text == nullptr)
        return;
    if (length == kMeasure)
        length = static_cast<uint32_t>(std::strlen(text));
    if (length == 0)
        return;
    m_Data = new char[static_cast<size_t>(length) + 1];
    std::memcpy(m_Data, text, length);
    m_Data[length] = 0;
    m_Length = length;
}

// ---- VariantValue ----

VariantValue::VariantArray::VariantArray(int32_t count)
{
    // A zero or negative count leaves a null array with count 0, which the destructor and the copy
    // loop both accept.
    if (count <= 0)
        return;
    m_Values = new VariantValue[count];
    m_Count = count;
}

// Delegating to the counting constructor means the object already counts as built when the loop
// runs, so if copying an element throws, the destructor still frees the array.
VariantValue::VariantArray::VariantArray(const VariantArray& other) : VariantArray(other.m_Count)
{
    for (int32_t i = 0; i < m_Count; ++i)
        m_Values[i] = other.m_Values[i];
}

VariantValue::VariantArray& VariantValue::VariantArray::operator=(const VariantArray& other)
{
    if (this == &other)
        return *this;
    // After the swaps the local copy holds the old values and frees them when it goes out of
    // scope.
    VariantArray copy(other);
    std::swap(m_Count, copy.m_Count);
    std::swap(m_Values, copy.m_Values);
    return *this;
}

VariantValue::VariantArray::~VariantArray()
{
    delete[] m_Values;
}

VariantValue VariantValue::FromText(const char* text, uint32_t length)
{
    VariantValue v;
    v.m_Kind = kText;
    v.m_Integer = -1;
    v.m_Float = -1.0F;
    v.m_Text = SimpleString(text, length);
    return v;
}

VariantValue VariantValue::FromInteger(int32_t value)
{
    VariantValue v;
    v.m_Kind = kInteger;
    v.m_Integer = value;
    return v;
}

VariantValue VariantValue::FromFloat(float value)
{
    VariantValue v;
    v.m_Kind = kFloat;
    v.m_Float = value;
    return v;
}

VariantValue VariantValue::FromArray(const VariantArray& values)
{
    VariantValue v;
    v.m_Kind = kArray;
    v.m_Array = values;
    return v;
}

// ---- WebScripting ----

namespace
{
// The script argument a queued value stands for. Arrays are never queued by KestoSendMessage and
// have no script form here: they, like kNone, send no argument.
ScriptingObject* MakeArgument(const VariantValue& value)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    switch (value.GetKind())
    {
        case VariantValue::kInteger:
        {
            // The boxing call takes an address, and the getter returns by value, hence the local.
            const int32_t integer = value.GetInteger();
            return reinterpret_cast<ScriptingObject*>(
                brask_value_box(reinterpret_cast<BraskClass*>(common.int_32), &integer));
        }
        case VariantValue::kFloat:
        {
            const float number = value.GetFloat();
            return reinterpret_cast<ScriptingObject*>(
                brask_value_box(reinterpret_cast<BraskClass*>(common.floatSingle), &number));
        }
        case VariantValue::kText:
        {
            // The stored length counts: bytes after an embedded NUL stay part of the text.
            const SimpleString& text = value.GetText();
            return reinterpret_cast<ScriptingObject*>(scripting_string_new(text.c_str(), text.GetLength()));
        }
        default: return nullptr;
    }
}
} // namespace

WebScripting& WebScripting::Get()
{
    // Never destroyed: senders on other threads may still use it while the process exits.
    static WebScripting* instance = new WebScripting;
    return *instance;
}

void WebScripting::AddSendMessages(int count, const WebMessage* messages)
{
    // One lock covers the whole batch, so messages from other threads can't land between its
    // entries.
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (int i = 0; i < count; ++i)
        m_Messages.push_back(messages[i]);
}

// During a delivery pass the count still includes messages already delivered, because the queue is
// emptied only at the end.
size_t WebScripting::GetQueuedCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_Messages.size();
}

void WebScripting::ProcessSendMessages()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A pass started from inside a delivery would empty the queue under the running pass.
    if (m_Delivering)
        return;
    m_Delivering = true;
    // The length is read anew on every step: a message that a script sends while handling
    // another (on this thread, through the recursive lock) is delivered in this pass.
    for (size_t i = 0; i < m_Messages.size(); ++i)
    {
        const WebMessage& message = m_Messages[i];
        Transform* transform = FindActiveTransformWithPath(message.objectName.c_str());
        if (transform == nullptr)
        {
            printf_console("SendMessage: object %s not found!\n", message.objectName.c_str());
            // The message isn't retried: the clear after the loop drops it with the delivered
            // ones.
            continue;
        }
        GameObject& gameObject = transform->GetGameObject();
        // Built only once the target is found, so a dropped message creates no script object.
        ScriptingObject* argument = MakeArgument(message.value);
        if (!Scripting::SendScriptingMessage(gameObject, message.methodName.c_str(), argument))
            printf_console("SendMessage: object %s does not have receiver for function %s!\n",
                           message.objectName.c_str(), message.methodName.c_str());
    }
    m_Messages.clear();
    m_Delivering = false;
}

void ProcessKestoSendMessages()
{
    WebScripting::Get().ProcessSendMessages();
}

// The value is queued as text whatever it contains: "5" reaches the script as a string, and an
// empty message as an empty string, not as a missing argument. The caller may release its buffers
// on return.
extern "C" void KestoSendMessage(const char* objectName, const char* methodName, const char* message)
{
    WebMessage queued;
    queued.objectName = SimpleString(objectName);
    queued.methodName = SimpleString(methodName);
    // A null text is taken as the empty text instead of being measured.
    queued.value = VariantValue::FromText(message != nullptr ? message : "");
    WebScripting::Get().AddSendMessages(1, &queued);
}
