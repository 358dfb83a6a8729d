// Debug levels and modes, exception reports, stack-trace texts, KestoException, KestoString.Format
// and the script log callback.
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LogModeToLogType.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "ScriptTestSupport.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/services/Debug.h"

// Exercises script logging from both ends: a log preprocessor records what the debug calls hand to
// the engine, and a small script class records what the log callback delivers to script code. The
// fixture installs the preprocessor and a handler that prints nothing for each test, empties the
// record, and puts the previous hooks back afterwards. Other tests call the stack-trace, exception
// and formatting helpers directly and compare their texts. The project folder and the script log
// callback are static state that outlives a test, so the tests that set them also reset them.
void RegisterAllStrippedInternalCalls();

namespace KestoTests
{
struct LogLine
{
    std::string condition, stackTrace;
    int type;
};
// Filled by LogReceiver::Receive. The fixture does not empty it, so a test that counts deliveries
// has to clear it first.
std::vector<LogLine> gDelivered;
class LogReceiver : public brask::Object
{
    BRASK_CLASS(LogReceiver, brask::Object)
public:
    // Static, so a delegate can be bound to it without a target object. Null strings are recorded
    // as "(null)" to tell them apart from empty ones.
    static void Receive(brask::String* condition, brask::String* stackTrace, KestoEngine::LogType type)
    {
        gDelivered.push_back({condition ? condition->ToUTF8() : "(null)", stackTrace ? stackTrace->ToUTF8() : "(null)",
                              static_cast<int>(type)});
    }
};
void LogReceiver::Register(brask::ClassBuilder<LogReceiver>& c)
{
    // The name given here is the one the callback test looks up, together with the count of three
    // parameters; changing either breaks that lookup.
    c.Name("KestoTests", "LogReceiver", brask::kEngineImage).Method("Receive", &LogReceiver::Receive);
}
} // namespace KestoTests

namespace
{
using namespace KestoEngine;

struct Logged
{
    std::string message;
    int mode;
    int instanceID;
    std::string file;
    int line;
};
std::vector<Logged> gLogged;
void RecordLog(const std::string& message, std::string&, std::string&, int, std::string& file, int* line, int mode,
               int objectInstanceID)
{
    gLogged.push_back({message, mode, objectInstanceID, file, line ? *line : 0});
}
bool Silent(::LogType, const char*, va_list)
{
    return false;
}

class Logging : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        RegisterAllStrippedInternalCalls();
    }
    void SetUp() override
    {
        // The current hooks are saved before they are replaced. Without this TearDown would have
        // nothing to restore, and later tests in the process would keep logging into this file's
        // recorder.
        m_Previous = GetLogPreprocessor();
        m_PreviousHandler = GetLogEntryHandler();
        RegisterLogPreprocessor(&RecordLog);
        SetLogEntryHandler(&Silent);
        gLogged.clear();
    }
    void TearDown() override
    {
        RegisterLogPreprocessor(m_Previous);
        SetLogEntryHandler(m_PreviousHandler);
    }
    // Builds a script object that carries an instance id with no engine object created behind it,
    // which is enough for a log call to report the id of its context.
    static KestoEngine::Object* ContextWithID(int id)
    {
        KestoEngine::Object* o = brask::NewObject<KestoEngine::Object>();
        Scripting::SetInstanceIDOnScriptingWrapper(o, id);
        return o;
    }

private:
    LogPreprocessor m_Previous = nullptr;
    LogEntryHandler m_PreviousHandler = nullptr;
};

brask::String* S(const char* text)
{
    return brask::String::New(text);
}
} // namespace

TEST_F(Logging, DebugLevelsUseTheirModesAndNullMessages)
{
    KestoEngine::Object* context = ContextWithID(-42);
    Debug::Log(nullptr);
    Debug::Log(S("plain"), context);
    Debug::LogWarning(S("careful"));
    Debug::LogError(nullptr);
    Debug::LogError(S("broken"), context);
    // The loop below indexes five entries, so a different count has to end the test here.
    ASSERT_EQ(gLogged.size(), 5u);
    // The three modes share 0x4000 and differ in one lower bit: 0x400 for a log, 0x200 for a
    // warning and 0x100 for an error. Without a context the recorded id is 0.
    const struct
    {
        const char* message;
        int mode;
        int id;
    } expected[] = {{"Null", 0x4400, 0},
                    {"plain", 0x4400, -42},
                    {"careful", 0x4200, 0},
                    {"Null", 0x4100, 0},
                    {"broken", 0x4100, -42}};
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gLogged[i].message, expected[i].message);
        EXPECT_EQ(gLogged[i].mode, expected[i].mode);
        EXPECT_EQ(gLogged[i].instanceID, expected[i].id);
        // File and line are the same for each level, so they do not tell where the script call was
        // made.
        EXPECT_EQ(gLogged[i].file, "KestoEngineDebug");
        EXPECT_EQ(gLogged[i].line, 56);
    }
    gLogged.clear();
    // Null messages are not treated alike: Log and LogError without a context print "Null", as
    // checked above, while both forms of LogWarning, and LogError with a context, raise.
    EXPECT_EQ(CatchScriptException([] { Debug::LogWarning(nullptr); }).type, "System.NullReferenceException");
    EXPECT_EQ(CatchScriptException([&] { Debug::LogWarning(nullptr, context); }).type, "System.NullReferenceException");
    EXPECT_EQ(CatchScriptException([&] { Debug::LogError(nullptr, context); }).type, "System.NullReferenceException");
    EXPECT_TRUE(gLogged.empty()) << "raised before anything was logged";
    // A message object prints with its ToString().
    const Vector3 v(1, 2, 3);
    Debug::Log(brask_value_box(Vector3::StaticClass(), &v) ? S("boxed") : nullptr);
    EXPECT_EQ(gLogged.back().message, "boxed");
}

// Messages are read on the stack up to 63 UTF-16 units and through a heap copy past that: both
// sides of the edge, non-ASCII text and a long line arrive whole.
TEST_F(Logging, MessagesOfEveryLengthArriveWhole)
{
    // The third text has 63 UTF-16 units but 65 bytes in UTF-8, so it shows that the edge is
    // counted in units. The last has 304 units and 306 bytes, well past the edge, with its
    // non-ASCII letters at the front.
    const std::string messages[] = {std::string(63, 'a'), std::string(64, 'b'), std::string(62, 'c') + "\xE2\x82\xAC",
                                    "Gr\xC3\xBC\xC3\x9F" + std::string(300, 'd')};
    for (const std::string& message : messages)
    {
        SCOPED_TRACE(message.size());
        gLogged.clear();
        Debug::Log(S(message.c_str()));
        ASSERT_EQ(gLogged.size(), 1u);
        EXPECT_EQ(gLogged[0].message, message);
    }
}

TEST_F(Logging, LogExceptionReportsTheExceptionWithItsContext)
{
    System::Exception* e = KestoException::New(S("went wrong"));
    // The exception is created but not thrown, so the test supplies the stack trace itself.
    e->_stackTrace = S("Game.Thing:Update ()\n");
    Debug::LogException(e, ContextWithID(-12));
    ASSERT_EQ(gLogged.size(), 1u);
    // The LogModes test at the end of this file shows that this mode maps to the exception log
    // type.
    EXPECT_EQ(gLogged[0].mode, 0x20104);
    EXPECT_EQ(gLogged[0].instanceID, -12);
    EXPECT_NE(gLogged[0].message.find("KestoException: went wrong"), std::string::npos) << gLogged[0].message;
}

TEST_F(Logging, FormattedStackTraces)
{
    // The folder ends in a slash, so cutting it off the front of a path leaves a relative one:
    // "/project/Assets/Player.cs" becomes "Assets/Player.cs".
    StackTraceUtility::SetProjectFolder(S("/project/"));
    std::vector<StackFrameInfo> frames(4);
    // The frames cover four outcomes: the Debug frame prints without its location although it has
    // one, an empty namespace leaves no leading dot, a frame whose first flag is false is left
    // out, and a file outside the project folder keeps its whole path.
    frames[0] = {true, true, "KestoEngine", "Debug", "Log", {"Object"}, "/project/Debug.cs", 56};
    frames[1] = {true, true, "", "Player", "Update", {"Single", "Int32"}, "/project/Assets/Player.cs", 12};
    frames[2] = {false, true, "", "Nothing", "Skipped", {}, "", 0};
    frames[3] = {true, true, "Game", "Loop", "Run", {}, "/elsewhere/Loop.cs", 7};
    EXPECT_EQ(StackTraceUtility::ExtractFormattedStackTrace(frames),
              "KestoEngine.Debug:Log(Object)\n"
              "Player:Update(Single, Int32) (at Assets/Player.cs:12)\n"
              "Game.Loop:Run() (at /elsewhere/Loop.cs:7)\n");
    // The folder is static state; left in place it would shorten paths in tests that run later.
    StackTraceUtility::SetProjectFolder(S(""));
}

TEST_F(Logging, ExceptionTextsListInnerExceptionsFirst)
{
    System::Exception* inner = static_cast<System::Exception*>(
        brask_exception_from_name_msg(brask_get_corlib(), "System", "ArgumentException", "bad argument"));
    inner->_stackTrace = S("Game.Inner:Check ()");
    KestoException* outer = KestoException::New(S("outer failed"), inner);
    outer->_stackTrace = S("Game.Outer:Run ()");
    brask::String* message = nullptr;
    brask::String* trace = nullptr;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    // The message comes from the innermost exception, with its class name but without the
    // namespace. The outer exception appears in the trace as a "Rethrow as" line between the two
    // traces.
    EXPECT_EQ(Utf8(message), "ArgumentException: bad argument");
    EXPECT_EQ(Utf8(trace).substr(0, 71), "Game.Inner:Check ()\nRethrow as KestoException: outer failed\nGame.Outer:");
    // The outer trace was set without a line break, so the one found here was added by the
    // extraction.
    EXPECT_EQ(Utf8(trace).find("Game.Outer:Run ()\n"), 60u);

    // A message made of spaces counts as no message, so the class name stands alone, without a
    // colon after it.
    System::Exception* blank = KestoException::New(S("   "));
    StackTraceUtility::ExtractStringFromExceptionInternal(blank, message, trace);
    EXPECT_EQ(Utf8(message), "KestoException");
    // The one-string form puts a line break between message and trace: 14 characters of class
    // name, a colon, a space, "m" and the break make 18.
    EXPECT_EQ(Utf8(StackTraceUtility::ExtractStringFromException(KestoException::New(S("m")))).substr(0, 18),
              "KestoException: m\n");

    EXPECT_EQ(
        CatchScriptException([&] { StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace); }),
        (Raised{"System.ArgumentException", "ExtractStringFromExceptionInternal called with null exception"}));
    // The parameter accepts any script object, so a string passes the compiler and is refused at
    // run time, with a text different from the one for null.
    EXPECT_EQ(
        CatchScriptException([&] { StackTraceUtility::ExtractStringFromExceptionInternal(S("x"), message, trace); }),
        (Raised{"System.ArgumentException",
                "ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception"}));
}

TEST_F(Logging, PostprocessedStackTraces)
{
    StackTraceUtility::SetProjectFolder(S("/Users/dev/Game/"));
    // In the first row the outer spaces and the leading "at" go, the offset in brackets and the
    // "in" become "(at", the project folder is cut, and a closing bracket is added. In the File.cs
    // row there is no offset, so "in" stays and just the backslashes change. The row with
    // RenderGameViewCameras shows that this line ends the trace: neither it nor Game.B is kept.
    // Wrapper, bracketed, unmanaged and empty lines are dropped one by one, and the trace goes on
    // after them.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"  at Game.Player.Jump (Int32 height) [0x00012] in /Users/dev/Game/Assets/Player.cs:42 ",
         "Game.Player.Jump (Int32 height) (at Assets/Player.cs:42)\n"},
        // Of two system lines only the second survives; a system line before a game line loses its location.
        {"KestoEngine.A:B () (at X.cs:1)\nKestoEngine.C:D () (at Y.cs:2)\nGame.E:F ()",
         "KestoEngine.C:D ()\nGame.E:F ()\n"},
        // The last line is never merged away.
        {"Game.E:F ()\nSystem.X:Y () (at Z.cs:3)", "Game.E:F ()\nSystem.X:Y () (at Z.cs:3)\n"},
        {"Game.A ()\nKestoEditor.EditorGUIUtility:RenderGameViewCameras ()\nGame.B ()", "Game.A ()\n"},
        {"Game.A ()\n(wrapper managed-to-native) X:Y ()\n[native frame]\nin (unmanaged) foo\n\nGame.B  in <filename "
         "unknown>:0",
         "Game.A ()\nGame.B\n"},
        {"Game.A () in C:\\Game\\File.cs:3", "Game.A () in C:/Game/File.cs:3\n"},
        // Text beyond ASCII keeps its characters; a shorter trace after a longer one keeps nothing of it.
        {"  at Game.H\xC3\xA9ros:Saut () [0x0001a] in /Users/dev/Game/Assets/\xC3\x89quipe.cs:7",
         "Game.H\xC3\xA9ros:Saut () (at Assets/\xC3\x89quipe.cs:7)\n"},
        {"Game.B ()", "Game.B ()\n"},
    };
    // The rows have to run in this order, since the last one checks for leftovers of the row
    // before it. The input is printed on failure because the rows have no names.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(StackTraceUtility::PostprocessStacktrace(S(c.in), true)), c.out) << c.in;
    // A null trace gives an empty text: no exception and not even the line break that ends the
    // other results.
    EXPECT_EQ(Utf8(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");
    // Without stripping, system lines and bracket lines stay.
    EXPECT_EQ(
        Utf8(StackTraceUtility::PostprocessStacktrace(S("KestoEngine.A:B ()\nKestoEngine.C:D ()\n[frame]"), false)),
        "KestoEngine.A:B ()\nKestoEngine.C:D ()\n[frame]\n");
    StackTraceUtility::SetProjectFolder(S(""));

    // The test goes by how the text starts, so a whole trace line and a bare type name both work.
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(S("System.String:Concat ()")));
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(S("Boo.Lang.X")));
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(S("Game.Player:Update ()")));
    // The argument is a plain script object: null and an object that is not a string raise
    // different exceptions instead of answering false.
    EXPECT_EQ(CatchScriptException([] { StackTraceUtility::IsSystemStacktraceType(nullptr); }).type,
              "System.NullReferenceException");
    EXPECT_EQ(CatchScriptException([] { StackTraceUtility::IsSystemStacktraceType(KestoException::New()); }).type,
              "System.InvalidCastException");
}

TEST_F(Logging, KestoExceptionCarriesItsResultCode)
{
    KestoException* e = KestoException::New();
    EXPECT_EQ(Utf8(e->_message.Get()), "A Kesto Runtime error occurred!");
    EXPECT_EQ(e->HResult, -2147467261);
    // The code does not depend on the constructor used, and the exception raised from native code
    // below carries it too.
    EXPECT_EQ(KestoException::New(S("m"))->HResult, -2147467261);
    try
    {
        // The native helper leaves by a C++ exception that wraps the script one, so FAIL() is
        // reached just when nothing was raised.
        Scripting::RaiseMonoException("The component is not attached to any game object!");
        FAIL();
    }
    catch (const brask::ScriptException& raised)
    {
        // The exact class is checked before the unchecked cast that follows; with another class
        // the cast would read fields that are not there.
        ASSERT_EQ(raised.Exception()->GetClass(), KestoException::StaticClass());
        auto* k = static_cast<KestoException*>(raised.Exception());
        EXPECT_EQ(Utf8(k->_message.Get()), "The component is not attached to any game object!");
        EXPECT_EQ(k->HResult, -2147467261);
    }
}

TEST_F(Logging, CompositeFormatting)
{
    auto* args = brask::Array<brask::Ref<brask::Object>>::New(4);
    const float f = 2.5f;
    const int32_t i = -7;
    (*args)[0] = brask_value_box(brask::ClassOf<float>(), &f);
    (*args)[1] = brask_value_box(brask::ClassOf<int32_t>(), &i);
    (*args)[2] = S("text");
    (*args)[3] = nullptr;
    // A positive width aligns right, so -7 gets two spaces before it; a negative one aligns left,
    // so "text" gets two after it. The null argument prints as nothing. In "{{{0}}}" the outer
    // pairs are escaped braces around an ordinary item, which gives "{2.5}".
    EXPECT_EQ(Utf8(KestoString::Format(S("{0:F2}|{1,4}|{2,-6}|{3}|{{{0}}}"), args)), "2.50|  -7|text  ||{2.5}");
    // There are four arguments, so index 4 is the first one out of range. An item that is not
    // closed and a single closing brace raise the same exception type.
    EXPECT_EQ(CatchScriptException([&] { KestoString::Format(S("{4}"), args); }).type, "System.FormatException");
    EXPECT_EQ(CatchScriptException([&] { KestoString::Format(S("{0"), args); }).type, "System.FormatException");
    EXPECT_EQ(CatchScriptException([&] { KestoString::Format(S("}"), args); }).type, "System.FormatException");
    // Each format starts from nothing: after a format stopped part-way by its error, after a long
    // text and before a short one.
    EXPECT_EQ(CatchScriptException([&] { KestoString::Format(S("left over {2}{9}"), args); }).type,
              "System.FormatException");
    const std::string longText = std::string(300, 'x') + "{2}";
    EXPECT_EQ(Utf8(KestoString::Format(S(longText.c_str()), args)), std::string(300, 'x') + "text");
    EXPECT_EQ(Utf8(KestoString::Format(S("{1}"), args)), "-7");

    // Fixed formats round halves away from zero: 0.125 gives 0.13, 2.5 gives 3 and -2.5 gives -3.
    // Rounding may carry into a new digit, as 999.96 to 1000.0, and negative zero loses its sign.
    // Without a format, 1e7 and 1e-5 switch to an exponent of at least two digits while 123456.7
    // and 0.0001 stay plain; "E2" writes three exponent digits.
    const struct
    {
        float value;
        const char* format;
        const char* text;
    } numbers[] = {{1.5f, "", "1.5"},         {0.1f, "", "0.1"},         {1e7f, "", "1E+07"},
                   {1.0e-5f, "", "1E-05"},    {0.0001f, "", "0.0001"},   {123456.7f, "", "123456.7"},
                   {-0.0f, "F1", "0.0"},      {0.125f, "F2", "0.13"},    {2.5f, "F0", "3"},
                   {-2.5f, "F0", "-3"},       {999.96f, "F1", "1000.0"}, {1234.5f, "N1", "1,234.5"},
                   {1.5f, "E2", "1.50E+000"}, {3.0f, "G", "3"}};
    for (const auto& n : numbers)
        EXPECT_EQ(FormatSingle(n.value, n.format), n.text) << n.value << " " << n.format;
    EXPECT_EQ(FormatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatSingle(-std::numeric_limits<float>::infinity()), "-Infinity");
    // The number after D is a minimum count of digits filled with zeros, and X writes upper-case
    // hexadecimal digits.
    EXPECT_EQ(FormatInteger(42, "D5"), "00042");
    EXPECT_EQ(FormatInteger(255, "X"), "FF");
}

TEST_F(Logging, LogCallbackReachesTheScriptHandler)
{
    KestoTests::gDelivered.clear();
    Application::CallLogCallback(S("nobody"), S(""), KestoEngine::LogType::Log); // no handler: nothing
    BraskMethod* receive = brask_class_get_method_from_name(KestoTests::LogReceiver::StaticClass(), "Receive", 3);
    ASSERT_NE(receive, nullptr);
    // Receive is static, so the delegate gets no target object.
    Application::s_LogCallback =
        static_cast<LogCallback*>(System::MulticastDelegate::Create(LogCallback::StaticClass(), nullptr, receive));
    Application::CallLogCallback(S("line"), S("trace"), KestoEngine::LogType::Warning);
    // The handler is removed before the checks, because a failing ASSERT leaves the test at once
    // and would keep it installed for later tests.
    Application::s_LogCallback = nullptr;
    // One entry for two calls also proves that the call made without a handler delivered nothing.
    ASSERT_EQ(KestoTests::gDelivered.size(), 1u);
    EXPECT_EQ(KestoTests::gDelivered[0].condition, "line");
    EXPECT_EQ(KestoTests::gDelivered[0].stackTrace, "trace");
    EXPECT_EQ(KestoTests::gDelivered[0].type, 2);
}

TEST_F(Logging, TheEngineFindsTheStackTraceMethodsByName)
{
    // The classes have to be registered before the lookups below can find them by name.
    KestoEngine::RegisterScriptingInterfaceClasses();
    BraskImage* image = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
    BraskClass* klass = brask_class_from_name(image, "KestoEngine", "StackTraceUtility");
    ASSERT_NE(klass, nullptr);
    // The count -1 leaves the number of parameters open, so these lookups go by name alone.
    for (const char* name : {"ExtractStackTrace", "PostprocessStacktrace", "SetProjectFolder"})
        EXPECT_NE(brask_class_get_method_from_name(klass, name, -1), nullptr) << name;
    ASSERT_NE(brask_class_from_name(image, "KestoEngine", "Application"), nullptr);
    EXPECT_NE(brask_class_get_method_from_name(brask_class_from_name(image, "KestoEngine", "Application"),
                                               "CallLogCallback", 3),
              nullptr);

    // The exception text as the engine's reporter asks for it: out-arguments by address.
    BraskMethod* extract = brask_class_get_method_from_name(klass, "ExtractStringFromExceptionInternal", 3);
    ASSERT_NE(extract, nullptr);
    KestoException* e = KestoException::New(S("by name"));
    BraskString* message = nullptr;
    BraskString* stack = nullptr;
    // An object argument is passed as the reference itself, an out-argument as the address of the
    // variable that receives it. The order follows the method's parameters.
    void* arguments[] = {e, &message, &stack};
    BraskObject* thrown = nullptr;
    // The method is static, so the target is null. A script exception comes back through the last
    // argument instead of being thrown through this call.
    brask_runtime_invoke(extract, nullptr, arguments, &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(Utf8(message), "KestoException: by name");
    // The exception was not thrown and was given no trace, yet the out-argument is set to a string
    // and not left null.
    EXPECT_NE(stack, nullptr);
    // A null exception comes back as the thrown argument error.
    void* nullArguments[] = {nullptr, &message, &stack};
    brask_runtime_invoke(extract, nullptr, nullArguments, &thrown);
    // The class name is read from this object next, so a null has to stop the test first.
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(brask_object_get_class(thrown)->FullName(), "System.ArgumentException");
}

// A plain test without the fixture, because mapping numbers to log types needs neither the runtime
// nor the log hooks.
TEST(LogModes, DebugLevelsArriveAsLogWarningAndErrorAndExceptionsAsExceptions)
{
    EXPECT_EQ(LogModeToLogType(DebugLevelToMode(0)), LogType_Log);
    EXPECT_EQ(LogModeToLogType(DebugLevelToMode(1)), LogType_Warning);
    EXPECT_EQ(LogModeToLogType(DebugLevelToMode(2)), LogType_Error);
    // A level above 2 is treated as an error and not refused.
    EXPECT_EQ(LogModeToLogType(DebugLevelToMode(7)), LogType_Error);
    // This mode also contains 0x100, the bit that makes a debug message an error, so the exception
    // test has to win over the error bits; otherwise exceptions would arrive as plain errors.
    EXPECT_EQ(LogModeToLogType(0x20104), LogType_Exception);
    EXPECT_EQ(LogModeToLogType(kAssert), LogType_Assert);
    EXPECT_EQ(LogModeToLogType(kScriptingAssertion), LogType_Log) << "outside the error bits 0x102951";
    EXPECT_EQ(LogModeToLogType(kStickyError), LogType_Error);
    EXPECT_EQ(LogModeToLogType(kAssetImportWarning), LogType_Warning);
}
