#pragma once
// OptionInfoPopup: the lobby's settings screen. Three tabs: the basic tab's switch rows (music,
// sound effects, voice, vibration or speech bubbles) with the links (community, terms, inquiry,
// account, promotion movie) and the version label; the language tab; the server tab. A switch
// takes effect and is stored the moment it flips; a language or server choice is stored at once
// too, and closing the popup then asks for the restart through the login scene.
//
// The lobby activates m_Parent and calls ShowOptionPopup(true); every opening rebuilds the tabs
// from the options manager. The end of the closing slide switches m_Parent off.
#include <cstdint>

#include "game/core/OptionManager.h" // eLanguage, eServer
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
enum class iPhoneGeneration : int32_t;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UICheckbox;
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class OptionItem;

class OptionInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OptionInfoPopup, KestoEngine::ZedaDurerurod)
public:
    using Items = brask::Array<brask::Ref<OptionItem>>;
    using Objects = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    using Languages = brask::Array<int32_t>; // eLanguage values
    using Servers = brask::Array<int32_t>;   // eServer values

    static constexpr const char* c_AppVersion = "v{0}.";
    static constexpr int32_t c_ItemCount = 6;
    static constexpr int32_t c_LangCount = 7;
    static constexpr int32_t c_ServerCount = 6;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::GameObject> m_Parent;
    brask::Ref<KestoEngine::GameObject> m_TabBasic;
    brask::Ref<KestoEngine::GameObject> m_TabLanguage;
    brask::Ref<KestoEngine::GameObject> m_TabServer;
    brask::Ref<zunda::UICheckbox> m_BasicOptBtn;
    brask::Ref<zunda::UICheckbox> m_LanguageBtn;
    brask::Ref<zunda::UICheckbox> m_ServerBtn;
    brask::Ref<KestoEngine::GameObject> m_GuestBind; // may be absent
    brask::Ref<zunda::UILabel> m_BtnCommunity;
    brask::Ref<zunda::UILabel> m_BtnAgreeTerms;
    brask::Ref<zunda::UILabel> m_CurServer;
    brask::Ref<zunda::TweenPosition> m_TwPosTitle;
    brask::Ref<zunda::TweenPosition> m_TwPosPopup;
    brask::Ref<Items> ItemList;
    brask::Ref<Languages> langs;
    brask::Ref<Objects> LangItemList;
    brask::Ref<Objects> ServerList;
    eLanguage changedLang;
    eServer changedServ;

    void Ctor();
    // ko, en, fr, de, zh_CN, zh_TW, xu: the languages offered, in the tab's order (ja is not).
    static Languages* OfferedLanguages();
    void Awake();
    void Start() {}
    void OnEnable();
    void OnDisable();

    void ShowOptionPopup(bool bShow);
    // All six servers for a manager account, else live_ko and live_global.
    Servers* GetServerList();
    void EndShowMove(zunda::UITweener* tween) {}
    void EndUnShowMove(zunda::UITweener* tween);

    void ActOptionSndBgm(bool bOn);
    void ActOptionSndEff(bool bOn);
    void ActOptionSndMent(bool bOn);
    void ActOptionVibration(bool bOn);
    void ActOptionSpeechBubble(bool bOn);
    // No row offers it; kept for the push wrapper's switch.
    void ActOptionPush(bool bOn);

    void CommunityBtnClick();
    void AgreeTermsBtnClick();
    void InquiryBtnClick();
    void OnClickShowDovraDialog();
    void OnClickPlayMovieBtn();
    void OnActivateLang();
    void OnActivateServer();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void GoLoginScene();

    // The version text V of the basic tab: "v" + app version + "." + the local patch version
    // without its dots, "s" on the sandbox, then the content-server choice's first three letters
    // in brackets ("v1.2.3.45(NOT)").
    static std::string VersionText();
    // True when the generation's name starts with "iPhone" (the unknown iPhone included).
    static bool IsIPhoneGeneration(KestoEngine::iPhoneGeneration generation);
    static bool IsIPhone();

private:
    void FillBasicTab();
    void FillLanguageTab();
    void FillServerTab();
    // Stores `option` with the manager's value as it now stands.
    static void Save(eOPTION option, bool bOn);
};
} // namespace game
