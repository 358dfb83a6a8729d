#pragma once
// Founding a club: the wizard ClubCreate that the club screen opens, its pages in the prefab's
// order (the emblem pages, then the name page ClubCreate_Name, then the completion page
// ClubCreate_Complete) and the name page's confirmation box MsgBoxYNClubCreate. Every run fills a
// new CS_Club_Create page by page; the name page sends it, and on success the completion page
// shows the new club and, when the player leaves it, the club screen's finish action runs once.
#include "game/lobby/MyInClub.h" // MsgBoxYNClubChange
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UICheckbox;
class UIInput;
class UILabel;
} // namespace zunda

namespace game
{
class CS_Club_Create;
class EmblemBehaviour;
class SC_Club_Create;

class ClubCreate : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubCreate, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    void Open(System::Action* onFinish);
    // Shows page m_Index; an index outside the pages, or a completed run, closes the wizard.
    void ShowIndexObj();
    void OnClickPrevBtn();
    void ProceedNext();
    // Runs the finish action once when the run completed; hides the wizard.
    void OnClickCloseBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    void Ctor();

    bool get_Complete() const { return m_Complete; }
    void set_Complete(bool value) { m_Complete = value; }

    brask::Ref<ObjectList> m_ClubCreateOrder;
    brask::Ref<KestoEngine::GameObject> m_PrevBtn;
    brask::Ref<CS_Club_Create> ClubCreateMsg;
    brask::Ref<SC_Club_Create> ClubCreateResultMsg;
    brask::Ref<System::Action> m_OnFinish;
    int32_t m_Index;

private:
    bool m_Complete;
};

class ClubCreate_Name : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubCreate_Name, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void OnEnable();
    // Accepts the typed character while the name's UTF-8 bytes or its weight (characters plus
    // half the bytes beyond one per character) stay below the input's maxChars.
    char16_t OnValidateClubName(brask::String* currentText, char16_t c);
    void OnSubmitName(brask::String* name);
    void OnSubmitIntro(brask::String* intro);
    void OnClickNext();
    void OnStateJoinFree(bool state);
    void OnStateJoinInvite(bool state);
    void OnClickYesBtn();
    void OnClickCloseBtn();
    void OnRecv_SC_Club_Create(SC_Club_Create* msg);
    // Empties the name (true) or introduction input; a title or text key opens the notice box.
    void ReInput(bool ClubNameF, const char* titleId, const char* contId);

    brask::Ref<ClubCreate> m_ClubCreate;
    brask::Ref<EmblemBehaviour> m_Emblem;
    brask::Ref<EmblemBehaviour> m_EmblemMsg;
    brask::Ref<zunda::UIInput> m_ClubName;
    brask::Ref<zunda::UIInput> m_ClubIntro;
    brask::Ref<KestoEngine::GameObject> m_JoinTypeMsgBox;
    brask::Ref<zunda::UICheckbox> m_JoinFree;
    brask::Ref<zunda::UICheckbox> m_JoinInvite;

private:
    void CheckSubmitted(bool nameInput, brask::String* text);
};

class ClubCreate_Complete : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubCreate_Complete, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    void OnEnable();
    void OnClickNext();
    void Ctor();

    brask::Ref<ClubCreate> m_ClubCreate;
    brask::Ref<EmblemBehaviour> m_Emblem;
    brask::Ref<zunda::UILabel> m_ClubName;
    brask::Ref<zunda::UILabel> m_ClubIntro;
    brask::Ref<ObjectList> m_JoinType;
};

// The name page's confirmation box: on the back-key stack while shown; the back key hides it.
class MsgBoxYNClubCreate : public MsgBoxYNClubChange
{
    BRASK_CLASS(MsgBoxYNClubCreate, MsgBoxYNClubChange)
};
} // namespace game
