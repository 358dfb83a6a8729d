// The multi-button box as the builder makes it (three buttons with caption labels): each labelled
// button wired on opening to the entry of its index, a closing entry running its own action, then
// the close action, then hiding, Close on a hidden or shown box, missing labels and short lists
// leaving buttons unwired, and reopening rewiring every labelled button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"

namespace
{
using boxtest::Log;
using game::BtnInfo;
using game::MsgBoxMultiBtnBahviour;
using Lines = std::vector<std::string>;

class MultiButtonBox : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // The base box on the tree's layout (the tree's own is the limit box, which adds the back
        // key).
        testsupport::RuntimeBoxMaker maker;
        box = content::boxtree::MultiButtonBoxOf<MsgBoxMultiBtnBahviour>(maker, nullptr, "MultiButtonBox");
    }
    MsgBoxMultiBtnBahviour* Box() { return box; }
    MsgBoxMultiBtnBahviour* box = nullptr;
    KestoEngine::GameObject* Button(int i) { return Box()->m_BtnList->get_Item(i)->get_gameObject(); }
    std::string Caption(int i) { return testsupport::LabelText(Box()->m_BtnLabelList->get_Item(i).Get()); }
    // A click on button `i` as its button message sends it.
    void Click(int i)
    {
        auto* message = Button(i)->GetComponent<zunda::UIButtonMessage>();
        if (message != nullptr)
            message->OnClick();
    }
    MsgBoxMultiBtnBahviour::InfoArray* Infos(std::vector<BtnInfo*> infos)
    {
        auto* array = MsgBoxMultiBtnBahviour::InfoArray::New(infos.size());
        for (size_t i = 0; i < infos.size(); ++i)
            (*array)[i] = infos[i];
        return array;
    }
};

TEST_F(MultiButtonBox, AnEntryThatClosesRunsItsActionThenTheCloseActionThenHides)
{
    Box()->Open(Str("Limit"), Str("Too many cards"), Act("C"),
                Infos({BtnInfo::New(Str("Keep"), Act("A"), false), BtnInfo::New(Str("Sell"), Act("B"), true),
                       BtnInfo::New(Str("Later"), nullptr, true)}));
    EXPECT_EQ(testsupport::LabelText(Box()->m_TitleLabel.Get()), "Limit");
    EXPECT_EQ(testsupport::LabelText(Box()->m_DescLabel.Get()), "Too many cards");
    EXPECT_EQ((Lines{Caption(0), Caption(1), Caption(2)}), (Lines{"Keep", "Sell", "Later"}));
    // The base box plays nothing and registers nothing.
    EXPECT_TRUE(sounds->Played().empty());
    EXPECT_EQ(Registrations(Box()), 0);

    Click(0);
    EXPECT_TRUE(Box()->IsShown()) << "an entry that does not close leaves the box open";
    EXPECT_EQ(Log(), (Lines{"A"}));
    Click(1);
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_EQ(Log(), (Lines{"A", "B", "C"}));

    // An entry without an action closes all the same.
    Log().clear();
    Box()->Open(Str("t"), Str("d"), Act("C"),
                Infos({BtnInfo::New(Str("1"), Act("A"), false), BtnInfo::New(Str("2"), Act("B"), true),
                       BtnInfo::New(Str("3"), nullptr, true)}));
    Click(2);
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_EQ(Log(), (Lines{"C"}));
}

TEST_F(MultiButtonBox, CloseRunsTheCloseActionOnlyOnAShownBoxAndOnlyWhenAsked)
{
    struct Case
    {
        const char* what;
        bool shown;
        bool callCloseFunc;
        Lines ran;
    };
    const Case cases[] = {
        {"shown, with the action", true, true, {"C"}},
        {"shown, without it", true, false, {}},
        {"hidden, with the action", false, true, {}},
        {"hidden, without it", false, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log().clear();
        Box()->Open(Str("t"), Str("d"), Act("C"),
                    Infos({BtnInfo::New(Str("1")), BtnInfo::New(Str("2")), BtnInfo::New(Str("3"))}));
        if (!c.shown)
            Box()->get_gameObject()->SetActive(false);
        Box()->Close(c.callCloseFunc);
        EXPECT_FALSE(Box()->IsShown());
        EXPECT_EQ(Log(), c.ran);
    }
}

TEST_F(MultiButtonBox, AButtonWithoutACaptionLabelOrEntryStaysUnwired)
{
    struct Case
    {
        const char* what;
        bool dropLabel1; // the layout has no caption label for the second button
        int entries;     // -1: no list at all
        Lines clicked;   // what clicking each of the three buttons ran
    };
    const Case cases[] = {
        {"every button labelled and listed", false, 3, {"A", "B", "C"}},
        {"the second label missing", true, 3, {"A", "", "C"}},
        {"a list of one", false, 1, {"A", "", ""}},
        {"no list", false, -1, {"", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The builder's layout each time; a missing label is an empty entry.
        testsupport::RuntimeBoxMaker maker;
        manager = testsupport::NewMsgBoxManager(maker);
        if (c.dropLabel1)
            Box()->m_BtnLabelList->set_Item(1, nullptr);
        std::vector<BtnInfo*> all = {BtnInfo::New(Str("one"), Act("A"), false),
                                     BtnInfo::New(Str("two"), Act("B"), false),
                                     BtnInfo::New(Str("three"), Act("C"), false)};
        all.resize(c.entries < 0 ? 0 : static_cast<size_t>(c.entries));
        Box()->Open(Str("t"), Str("d"), nullptr, c.entries < 0 ? nullptr : Infos(all));
        Lines clicked;
        for (int i = 0; i < 3; ++i)
        {
            Log().clear();
            Click(i);
            // A click reaching the box directly with an unwired button's object runs nothing either.
            Box()->OnClickBtn(Button(i));
            clicked.push_back(Log().empty() ? "" : Log().front());
            if (!Log().empty())
            {
                EXPECT_EQ(Log().size(), 2u) << "once by the button, once directly";
            }
        }
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_TRUE(Box()->IsShown());
        if (c.dropLabel1)
        {
            EXPECT_EQ(Caption(0), "one");
        }
    }
}

TEST_F(MultiButtonBox, ReopeningRewiresEveryLabelledButtonToTheNewEntries)
{
    Box()->Open(Str("t"), Str("d"), nullptr,
                Infos({BtnInfo::New(Str("1"), Act("A"), false), BtnInfo::New(Str("2"), Act("A"), false),
                       BtnInfo::New(Str("3"), Act("A"), false)}));
    Box()->Open(Str("t"), Str("d"), nullptr,
                Infos({BtnInfo::New(Str("x"), Act("B"), false), BtnInfo::New(Str("y"), Act("C"), false),
                       BtnInfo::New(Str("z"), Act("B"), false)}));
    for (int i = 0; i < 3; ++i)
        Click(i);
    EXPECT_EQ(Log(), (Lines{"B", "C", "B"}));
    EXPECT_EQ((Lines{Caption(0), Caption(1), Caption(2)}), (Lines{"x", "y", "z"}));
    // One button message per button however often it was wired.
    EXPECT_EQ(Button(0)->GetComponents<zunda::UIButtonMessage>()->Length(), 1u);
}
} // namespace
