// Language files read line by line and into a dictionary, the localization's language switching,
// look-ups and broadcast, localized labels and input default texts, and the typewriter effect on
// the engine's scaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/text/TextAsset.h"
#include "tests/zunda/OptionProbe.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/ByteReader.h"
#include "zunda/Localization.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UILocalize.h"
#include "zunda/UIRoot.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using zunda::ByteReader;
using zunda::Localization;

// Localization keeps its instance in a static and stores the chosen language in PlayerPrefs, so a
// language picked in one test would be loaded by the next. SetUp and TearDown therefore both clear
// the statics and the preferences. ZundaTypewriter inherits all of this.
class ZundaLocalization : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // The lambda runs once for the process, as the initializer of a local static. GoogleTest
        // calls SetUpTestSuite again for ZundaTypewriter, which inherits it, and without the
        // static the registration would then be repeated.
        static bool registered = [] {
            LogCapture quiet;
            RegisterTextAssetScripting();
            OptionProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::DeleteAll();
        OptionProbe::Clear();
        Localization::ResetForTests();
        zunda::UIRoot::ResetForTests();
    }
    void TearDown() override
    {
        Localization::ResetForTests();
        zunda::UIRoot::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        ZundaWorld::TearDown();
    }

    // Each call builds a new reader on a new asset, so no read position carries over from one case
    // to the next.
    static ByteReader::StringMap* Read(const std::string& bytes)
    {
        return ByteReader::New(NewTextAsset("file", bytes))->ReadDictionary();
    }
    // A missing key gives a visible marker, so that it differs from an entry with an empty value
    // and no null string is dereferenced.
    static std::string Value(ByteReader::StringMap* dict, const char* key)
    {
        brask::Ref<brask::String> value;
        return dict->TryGetValue(Str(key), value) ? value->ToUTF8() : "<missing>";
    }
    // A started localization knowing English and French, and a root with a probe that hears
    // "OnLocalize".
    Localization* NewLocalization()
    {
        root = NewObject("root");
        root->AddComponent<zunda::UIRoot>();
        root->AddComponent<OptionProbe>();
        GameObject* go = NewObject("loc");
        // The object stays inactive while the language array is filled, so the component wakes at
        // SetActive(true) with both files in place. On an active object it would wake inside
        // AddComponent, before it had any languages.
        go->SetActive(false);
        Localization* loc = go->AddComponent<Localization>();
        loc->languages = Localization::AssetArray::New(2);
        // Only English has a "Title Mobile" entry. A look-up of "Title" thus gives "Hi" in
        // English, not "Hello", and falls back to the plain "Title" entry, "Bonjour", in French.
        loc->languages->Data()[0] = NewTextAsset("English", "Title = Hello\nTitle Mobile = Hi\n");
        loc->languages->Data()[1] = NewTextAsset("French", "Title = Bonjour\n");
        go->SetActive(true);
        return loc;
    }
    GameObject* root = nullptr;
};

// ---- ByteReader -------------------------------------------------------------------------------
TEST_F(ZundaLocalization, ALanguageFileReadsItsEntriesAndSkipsCommentsAndBlankLines)
{
    // The double backslash puts a backslash and an n into the bytes. The reader turns that pair
    // into a line feed inside the value, while a real line feed ends the entry, so "Hello" and
    // "World" stay in one value.
    ByteReader::StringMap* dict = Read("// a comment\n\nTitle = Hello\\nWorld\nTitle Mobile = Hi\n");
    EXPECT_EQ(2, dict->get_Count());
    EXPECT_EQ("Hello\nWorld", Value(dict, "Title"));
    EXPECT_EQ("Hi", Value(dict, "Title Mobile"));
}

TEST_F(ZundaLocalization, LinesSplitAtTheirFirstEqualsSignAndMalformedOnesAreSkipped)
{
    // The entries are the whole expected dictionary: the count is compared first, so a malformed
    // line that was wrongly kept fails the case as well as a missing one.
    struct Case
    {
        const char* name;
        std::string bytes;
        Lines entries; // "key=value"
    };
    // Some literals are split in front of "a" because a hex escape takes in every hex digit that
    // follows: "\xBFa" would be read as one oversized number instead of the byte BF and the letter
    // a. In the case with a line feed at the end, the trailing space is trimmed but the escaped
    // line feed stays in the value.
    const Case cases[] = {
        {"further equals signs", "a = b = c\n", {"a=b = c"}},
        {"nothing after", "a =\nb = 1\n", {"b=1"}},
        {"nothing before", "= x\nb = 1\n", {"b=1"}},
        {"no equals sign", "lonely\nb = 1\n", {"b=1"}},
        {"paired line ends", "a = 1\r\nb = 2\r\n", {"a=1", "b=2"}},
        {"carriage returns", "a = 1\rb = 2", {"a=1", "b=2"}},
        {"a later line wins", "a = 1\na = 2\n", {"a=2"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a = 1\n",
         {"a=1"}},
        {"tabs and control bytes",
         "\t\x01"
         "a\t= 1\n",
         {"a=1"}},
        {"UTF-8", "k = caf\xC3\xA9\n", {"k=caf\xC3\xA9"}},
        {"a line feed at the end", "k = a\\n \n", {"k=a\n"}},
        {"wide spaces", "k\xE3\x80\x80= \xC2\xA0v\xE3\x80\x80\n", {"k=v"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteReader::StringMap* dict = Read(c.bytes);
        EXPECT_EQ(static_cast<int32_t>(c.entries.size()), dict->get_Count());
        for (const std::string& entry : c.entries)
        {
            // The expected text is split at its first equals sign too, so "a=b = c" stands for key
            // "a" with value "b = c".
            const std::string key = entry.substr(0, entry.find('='));
            EXPECT_EQ(entry.substr(entry.find('=') + 1), Value(dict, key.c_str())) << key;
        }
    }
}

TEST_F(ZundaLocalization, ReadLineSkipsControlBytesAndEndsWithNull)
{
    // The size must match the copy below: two line feeds, "ab", a carriage return with its line
    // feed, "cd" and two more line feeds make ten bytes. The literal's closing zero is not copied.
    auto* bytes = brask::Array<uint8_t>::New(10);
    memcpy(bytes->Data(), "\n\nab\r\ncd\n\n", 10);
    ByteReader* reader = ByteReader::New(bytes);
    EXPECT_EQ("ab", reader->ReadLine()->ToUTF8());
    EXPECT_EQ("cd", reader->ReadLine()->ToUTF8());
    EXPECT_TRUE(reader->get_canRead()) << "one line feed is left";
    // The remaining line feed holds no line, so the call consumes it and returns null. A loop over
    // the lines has to test the result for null, since get_canRead was still true before this
    // call.
    EXPECT_EQ(nullptr, reader->ReadLine());
    EXPECT_FALSE(reader->get_canRead());
    // New accepts a text asset or a byte array, and the cast picks the array; a bare nullptr would
    // fit both. A reader without bytes has nothing to read from the start.
    EXPECT_FALSE(ByteReader::New(static_cast<brask::Array<uint8_t>*>(nullptr))->get_canRead());
}

// ---- Localization -----------------------------------------------------------------------------
TEST_F(ZundaLocalization, LookUpsPreferTheMobileVariantAndFallBackToTheKey)
{
    Localization* loc = NewLocalization();
    EXPECT_EQ("English", loc->get_currentLanguage()->ToUTF8()) << "the starting language";
    EXPECT_EQ("Hi", loc->Get(Str("Title"))->ToUTF8());
    // Neither "Subtitle Mobile" nor "Subtitle" is in the file, so the key itself comes back and a
    // missing translation shows up as its key, not as null.
    EXPECT_EQ("Subtitle", loc->Get(Str("Subtitle"))->ToUTF8());
    EXPECT_EQ("Hi", Localization::Localize(Str("Title"))->ToUTF8());
    // The preferences were emptied in SetUp, so this value was written while the starting language
    // loaded. The next wake-up reads the same preference.
    EXPECT_EQ("English", KestoEngine::PlayerPrefs::GetString(Str("Language"))->ToUTF8());
}

TEST_F(ZundaLocalization, ALanguageChangeBroadcastsOnceAndTheSameLanguageNothing)
{
    Localization* loc = NewLocalization();
    // Drops whatever the probe heard during set-up, so that the exact comparison below sees the
    // change to French alone.
    OptionProbe::Clear();
    loc->set_currentLanguage(Str("French"));
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"root OnLocalize"}));
    EXPECT_EQ("Bonjour", loc->Get(Str("Title"))->ToUTF8());
    OptionProbe::Clear();
    loc->set_currentLanguage(Str("French"));
    EXPECT_TRUE(OptionProbe::Lines().empty());
}

TEST_F(ZundaLocalization, AnUnknownLanguageClearsTheDictionaryAndThePreferenceButKeepsTheName)
{
    Localization* loc = NewLocalization();
    OptionProbe::Clear();
    loc->set_currentLanguage(Str("Klingon"));
    EXPECT_TRUE(OptionProbe::Lines().empty());
    EXPECT_EQ("English", loc->get_currentLanguage()->ToUTF8());
    // The name and the entries part ways here: get_currentLanguage still answers "English", but
    // the dictionary is empty, so even a key that English has falls back to itself.
    EXPECT_EQ("Title", loc->Get(Str("Title"))->ToUTF8());
    EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(Str("Language")));
    EXPECT_EQ("Klingon", loc->startingLanguage->ToUTF8());
}

TEST_F(ZundaLocalization, TheStoredLanguageIsLoadedAtWakeUp)
{
    // This has to come before NewLocalization, because the component wakes inside that call and
    // reads the preference there.
    KestoEngine::PlayerPrefs::SetString(Str("Language"), Str("French"));
    Localization* loc = NewLocalization();
    EXPECT_EQ("French", loc->get_currentLanguage()->ToUTF8());
    Localization* second = NewObject("second")->AddComponent<Localization>();
    // Destruction is carried out at the end of the frame, so the second component can be checked
    // for being gone only after this call.
    EndOfFrame();
    EXPECT_TRUE(Localization::mInstance == loc);
    EXPECT_FALSE(brask::IsAlive(second)) << "a second localization goes with its object";
}

TEST_F(ZundaLocalization, ALocalizedLabelShowsTheValueAndAnInputsLabelBecomesItsDefaultText)
{
    NewLocalization();
    GameObject* plain = NewObject("plain");
    zunda::UILabel* label = plain->AddComponent<zunda::UILabel>();
    // This object is not below the root and no language changes after it is made, so the label's
    // text comes from the start-up of UILocalize in EndOfFrame and not from a broadcast.
    plain->AddComponent<zunda::UILocalize>()->key = Str("Title");

    GameObject* field = NewObject("field");
    zunda::UILabel* fieldLabel = NewObject("label", field)->AddComponent<zunda::UILabel>();
    zunda::UIInput* input = field->AddComponent<zunda::UIInput>();
    input->label = fieldLabel;
    // The component sits on the label's object while the input sits on the parent and names that
    // label. That link sends the value to the input's default text; written as the input's text,
    // it would count as something the user typed.
    fieldLabel->get_gameObject()->AddComponent<zunda::UILocalize>()->key = Str("Title");
    EndOfFrame();

    EXPECT_EQ("Hi", label->get_text()->ToUTF8());
    EXPECT_EQ("Hi", input->get_defaultText()->ToUTF8());
    EXPECT_EQ("", input->get_text()->ToUTF8()) << "the default text, not the text";
    EXPECT_EQ("Hi", fieldLabel->get_text()->ToUTF8()) << "shown while the field is empty";
}

TEST_F(ZundaLocalization, ALabelWithoutAKeyUsesItsOwnTextAsTheKey)
{
    NewLocalization();
    GameObject* go = NewObject("plain", root); // the broadcast reaches the interface's roots
    zunda::UILabel* label = go->AddComponent<zunda::UILabel>();
    label->set_text(Str("Title"));
    // With no key set, the label's text "Title" becomes the key before it is replaced by "Hi". The
    // key must be kept: reading the label again on the broadcast would look up "Hi", which French
    // does not have.
    go->AddComponent<zunda::UILocalize>();
    EndOfFrame();
    EXPECT_EQ("Hi", label->get_text()->ToUTF8());
    Localization::get_instance()->set_currentLanguage(Str("French"));
    EXPECT_EQ("Bonjour", label->get_text()->ToUTF8()) << "re-localized on the broadcast";
}

// ---- Typewriter -------------------------------------------------------------------------------
class ZundaTypewriter : public ZundaLocalization
{
protected:
    void SetUp() override
    {
        ZundaLocalization::SetUp();
        font = MakeBoxFont(u"Hiab.[]F0-123456\n");
        // Tests move the clock by hand with SetTime and call Update themselves, so the reveal
        // times do not depend on how fast the test runs.
        SetTime(10.0);
    }
    static void SetTime(double t) { GetTimeManager().SetTime(t); }
    zunda::TypewriterEffect* NewEffect(const char* text)
    {
        GameObject* go = NewObject("caption");
        // This replaces the fixture's label, so Shown() reads the caption made last. Tests that
        // call NewEffect in a loop rely on it.
        label = go->AddComponent<zunda::UILabel>();
        label->set_font(font);
        // The pivot starts at Left, so a later BottomLeft can only come from the effect
        // re-anchoring the label.
        label->set_pivot(zunda::UIWidget::Pivot::Left);
        label->get_transform()->set_localScale(Vector3(20, 20, 1));
        label->set_text(Str(text));
        zunda::TypewriterEffect* effect = go->AddComponent<zunda::TypewriterEffect>();
        go->AddComponent<OptionProbe>();
        EndOfFrame();
        return effect;
    }
    std::string Shown() { return label->get_text()->ToUTF8(); }

    zunda::UIFont* font = nullptr;
    zunda::UILabel* label = nullptr;
};

TEST_F(ZundaTypewriter, SentenceEndsPauseFourTimesAsLong)
{
    zunda::TypewriterEffect* effect = NewEffect("Hi. ab");
    struct Step
    {
        double time;
        const char* shown;
    };
    // 40 characters per second: 0.025 s each, 0.1 s after the full stop.
    const Step steps[] = {{10.0, "H"},    {10.02, "H"},     {10.026, "Hi"},  {10.045, "Hi"},  {10.052, "Hi."},
                          {10.14, "Hi."}, {10.153, "Hi. "}, {10.17, "Hi. "}, {10.18, "Hi. a"}};
    // The times sit on both sides of each due moment: 10.02 and 10.026 around 10.025, then 10.14
    // and 10.153 around the end of the long pause near 10.15. The space after the full stop waits
    // the short interval again, so "a" is there by 10.18.
    for (const Step& s : steps)
    {
        SetTime(s.time);
        effect->Update();
        EXPECT_EQ(s.shown, Shown()) << "at " << s.time;
    }
}

TEST_F(ZundaTypewriter, AColourTagAppearsWholeAndAnUnclosedBracketShowsTheRest)
{
    struct Case
    {
        const char* text;
        Lines shown;
    };
    const Case cases[] = {
        {"[FF0000]ab", {"[FF0000]", "[FF0000]a", "[FF0000]ab"}},
        {"a[b", {"a", "a[b"}},
        {"ab[", {"a", "ab", "ab["}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        zunda::TypewriterEffect* effect = NewEffect(c.text);
        Lines seen;
        // One frame per step: a finished effect gets no more updates once it is gone.
        for (size_t frame = 0; frame < c.shown.size(); ++frame)
        {
            // A full second passes per frame, many times the interval between characters, yet one
            // Update reveals one step only: it does not catch up on missed time. A whole tag, or
            // everything from an unclosed bracket on, counts as one step.
            SetTime(10.0 + frame);
            effect->Update();
            if (seen.empty() || seen.back() != Shown())
                seen.push_back(Shown());
        }
        EXPECT_EQ(seen, c.shown);
    }
}

TEST_F(ZundaTypewriter, ZeroCharactersPerSecondRevealsOnePerSecond)
{
    zunda::TypewriterEffect* effect = NewEffect("Hab");
    // Update replaces the zero with 1, so the interval is one second and not infinite: "H" at 10,
    // still "H" at 10.9 and "Ha" at 11.01.
    effect->charsPerSecond = 0;
    effect->Update();
    SetTime(10.9);
    effect->Update();
    EXPECT_EQ("H", Shown());
    SetTime(11.01);
    effect->Update();
    EXPECT_EQ("Ha", Shown());
    EXPECT_EQ(1, effect->charsPerSecond);
}

TEST_F(ZundaTypewriter, SixLinesReAnchorAtTheBottomOnceWhenTheFourthLineFeedShows)
{
    zunda::TypewriterEffect* effect = NewEffect("1\n2\n3\n4\n5\n6");
    int moves = 0;
    float y = label->get_transform()->get_localPosition().y;
    std::string shownWhenAnchored;
    // The text has eleven characters and each frame reveals one, so twenty frames reach the end
    // with some to spare. The fourth line feed is the eighth character, and the fifth one must not
    // move the label again.
    for (int frame = 0; frame < 20; ++frame)
    {
        SetTime(10.0 + frame);
        effect->Update();
        const float now = label->get_transform()->get_localPosition().y;
        if (now != y)
        {
            ++moves;
            shownWhenAnchored = Shown();
        }
        y = now;
    }
    EXPECT_EQ(1, moves);
    EXPECT_EQ("1\n2\n3\n4\n", shownWhenAnchored);
    EXPECT_EQ(zunda::UIWidget::Pivot::BottomLeft, label->get_pivot());
    EXPECT_TRUE(effect->get_EndAutoSlice());
}

TEST_F(ZundaTypewriter, WhenDoneItIsDisabledOrDestroyedAndTheEndActionRuns)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        // The probe's lines are shared by both rounds, so the second would otherwise also find the
        // first round's "Finished".
        OptionProbe::Clear();
        zunda::TypewriterEffect* effect = NewEffect("ab");
        effect->EndDestory = destroy;
        auto* probe = effect->get_gameObject()->GetComponent<OptionProbe>();
        effect->set_EndActionEffect(static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), probe, brask_class_get_method_from_name(probe->GetClass(), "Finished", 0))));
        // Three frames for two characters leave room for the finish after the last reveal. The
        // component is still there throughout the loop even when it is to be destroyed, because
        // destruction waits for EndOfFrame.
        for (int frame = 0; frame < 3; ++frame)
        {
            SetTime(10.0 + frame);
            effect->Update();
        }
        EXPECT_EQ("ab", Shown());
        EXPECT_EQ(OptionProbe::Lines(), (Lines{"caption Finished"}));
        EndOfFrame();
        if (destroy)
        {
            EXPECT_FALSE(brask::IsAlive(effect));
        }
        else
        {
            EXPECT_TRUE(brask::IsAlive(effect));
            EXPECT_FALSE(effect->get_enabled());
        }
    }
}

TEST_F(ZundaTypewriter, SkippingShowsTheWholeTextReAnchoredAsTheRevealWouldHave)
{
    zunda::TypewriterEffect* effect = NewEffect("1\n2\n3\n4\n5\n6");
    effect->Update();
    EXPECT_FALSE(effect->get_EndAutoSlice());
    // The reveal has shown only its first step here. The skip must do more than fill in the text:
    // it also has to move the pivot, which the reveal would have done at the fourth line feed.
    effect->Disablebyforce();
    effect->ForceAutoSlice();
    EXPECT_EQ("1\n2\n3\n4\n5\n6", Shown());
    EXPECT_EQ(zunda::UIWidget::Pivot::BottomLeft, label->get_pivot());
    EXPECT_TRUE(effect->get_EndAutoSlice());
}
} // namespace
} // namespace zundatest
