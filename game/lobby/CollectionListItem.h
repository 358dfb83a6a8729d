#pragma once
// CollectionListItem: one row of the collection book: a collection's team name, the character
// cells of one page (14 characters a page, two pages at most) with a page switch for longer
// collections, and, for collections with a reward, the completion text, the reward amount, the
// claim button and the taken mark. The reward's completion effect and its text blink in turn
// while the reward waits to be claimed; a page switch fades the cells out, redraws them and fades
// them in again.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicCollection
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class Collection;
class CollectionListCharacter;
class TweenAlphaGroup;

class CollectionListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CollectionListItem, KestoEngine::ZedaDurerurod)
public:
    using CharacterList = System::Collections::Generic::List<brask::Ref<CollectionListCharacter>>;
    static constexpr int32_t CntPerPage = 14;
    static KestoEngine::Color CompleteColor() { return {179 / 255.0f, 254 / 255.0f, 1 / 255.0f, 1}; }
    static KestoEngine::Color NotCompleteColor() { return {253 / 255.0f, 236 / 255.0f, 143 / 255.0f, 1}; }

    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_CompleteLabel;
    brask::Ref<zunda::UILabel> m_RewardValueLabel;
    // The reward's icon, set by the collection's reward kind.
    brask::Ref<zunda::UISprite> m_RewardIcon;
    brask::Ref<CharacterList> m_Characters;
    brask::Ref<TweenAlphaGroup> m_TwAlphaCharacters;
    brask::Ref<KestoEngine::GameObject> m_PageObj;
    brask::Ref<zunda::UIButton> m_PrevPageBtn;
    brask::Ref<zunda::UIButton> m_NextPageBtn;
    brask::Ref<zunda::UILabel> m_PageLabel;
    brask::Ref<KestoEngine::GameObject> m_RewardParentObj;
    brask::Ref<TweenAlphaGroup> m_RewardBodyTw;
    brask::Ref<TweenAlphaGroup> m_RewardTxtTw;
    brask::Ref<TweenAlphaGroup> m_RewardCompleteEffTw;
    brask::Ref<KestoEngine::GameObject> m_GetCheckObj;
    brask::Ref<KestoEngine::GameObject> m_Endline2;

    void Ctor();
    // Fills the row; without a state the collection is drawn as not owned and not rewarded.
    void SetData(Collection* info, const BasicCollection* state);
    void Init();
    // Draws the cells of the current page; true when every character of the page is owned
    // (false without a collection).
    bool RenderCharacters();
    void RenderPage();
    void SetRewardState(bool bComplete, bool isGetted);
    static void EnablePageBtn(zunda::UIButton* btn, bool bEnable);
    void FadeInCharacters();
    void OnClickPrevPageBtn();
    void OnClickNextPageBtn();
    void OnClickGetBtn();
    void OnClickStoryBtn();

    Collection* get_CollectionInfo() { return m_CollectionInfo.Get(); }
    const BasicCollection& get_StateInfo() { return m_StateInfo; }
    int32_t get_CurPage() { return m_CurPage; }
    int32_t get_MaxPage() { return m_MaxPage; }
    bool get_IsLeaderEvolutioned() { return m_IsLeaderEvolutioned; }

    // The tweens' end actions.
    void OnRewardEffFinished(zunda::UITweener* tween);
    void OnRewardTxtFinished(zunda::UITweener* tween);
    void OnCharactersFaded(zunda::UITweener* tween);

private:
    void SwitchPage(int32_t page);

    bool m_IsLeaderEvolutioned;
    bool m_IsInit;
    bool m_HasState;
    brask::Ref<Collection> m_CollectionInfo;
    BasicCollection m_StateInfo;
    int32_t m_CurPage;
    int32_t m_MaxPage;
};
} // namespace game
