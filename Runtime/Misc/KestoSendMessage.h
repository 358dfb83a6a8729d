#pragma once
// Messages from native code to the game's scripts: any thread queues a call of a named script
// method on the behaviours of a named game object; the player loop delivers the queue once per
// frame on the main thread.
#include <cstdint>
#include <deque>
#include <mutex>

// An owned text: a length and a heap copy of the bytes with a NUL after them. The empty text
// has no copy.
class SimpleString
{
public:
    // Length that means "measure the text up to its NUL".
    static constexpr uint32_t kMeasure = 0xFFFFFFFFu;

    SimpleString() = default;
    // A null text gives the empty text.
    SimpleString(const char* text, uint32_t length = kMeasure);
    SimpleString(const SimpleString& other);
    SimpleString(SimpleString&& other) noexcept;
    SimpleString& operator=(const SimpleString& other);
    SimpleString& operator=(SimpleString&& other) noexcept;
    ~SimpleString();

    uint32_t GetLength() const { return m_Length; }
    // The bytes (NUL-terminated); null for the empty text.
    const char* GetData() const { return m_Data; }
    // Never null: "" for the empty text.
    const char* c_str() const { return m_Data ? m_Data : ""; }

private:
    void Assign(const char* text, uint32_t length);

    uint32_t m_Length = 0;
    char* m_Data = nullptr;
};

// A tagged value: nothing, an integer, a float, a text or an array of values.
class VariantValue
{
public:
    enum Kind : int32_t
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kText = 4,
        kArray = 5,
    };

    // A counted array of values, each kNone until assigned; copies are deep.
    class VariantArray
    {
    public:
        VariantArray() = default;
        explicit VariantArray(int32_t count);
        VariantArray(const VariantArray& other);
        VariantArray& operator=(const VariantArray& other);
        ~VariantArray();

        int32_t GetCount() const { return m_Count; }
        VariantValue& operator[](int32_t index) { return m_Values[index]; }
        const VariantValue& operator[](int32_t index) const { return m_Values[index]; }

    private:
        int32_t m_Count = 0;
        VariantValue* m_Values = nullptr;
    };

    VariantValue() = default;
    // A text value (kind 4). The integer -1 and float -1 are kept beside it, unused.
    static VariantValue FromText(const char* text, uint32_t length = SimpleString::kMeasure);
    static VariantValue FromInteger(int32_t value);
    static VariantValue FromFloat(float value);
    static VariantValue FromArray(const VariantArray& values);

    int32_t GetKind() const { return m_Kind; }
    int32_t GetInteger() const { return m_Integer; }
    float GetFloat() const { return m_Float; }
    const SimpleString& GetText() const { return m_Text; }
    const VariantArray& GetArray() const { return m_Array; }

private:
    int32_t m_Kind = kNone;
    int32_t m_Integer = 0;
    float m_Float = 0.0F;
    SimpleString m_Text;
    VariantArray m_Array;
};

struct WebMessage
{
    SimpleString objectName;
    SimpleString methodName;
    VariantValue value;
};

// The process-wide queue of messages to scripts, oldest first.
class WebScripting
{
public:
    // Created on first use (safe when the first two uses come from two threads at once); lives
    // until the process ends.
    static WebScripting& Get();

    // Appends copies of the messages, in order, under the queue's lock.
    void AddSendMessages(int count, const WebMessage* messages);
    // Delivers every queued message to its game object's script behaviours, then empties the
    // queue. Main thread only. Holds the lock for the whole pass: other threads wait; a send made
    // on the main thread during the pass is delivered in this same pass.
    void ProcessSendMessages();
    size_t GetQueuedCount();

private:
    WebScripting() = default;

    std::recursive_mutex m_Mutex;
    // A deque keeps the message being delivered in place while a send during its delivery
    // appends behind it.
    std::deque<WebMessage> m_Messages;
    bool m_Delivering = false; // guarded by m_Mutex
};

// Step 28 of the player loop: the queue's delivery pass.
void ProcessKestoSendMessages();

// Queues a call of `methodName(message)` on the script behaviours of the active game object that
// `objectName` names (a name or a "/"-separated path; a leading "/" starts at a scene root).
// Callable from any thread. A null name or message counts as empty.
extern "C" void KestoSendMessage(const char* objectName, const char* methodName, const char* message);
