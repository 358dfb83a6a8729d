#pragma once
// The profile popup's play statistics: the numbers the server keeps for a player, indexed by
// ePROFILE, dealt out to six groups. Each group claims a fixed set of ids and draws each into its
// own child (title and value labels); the card group ends with the collection rate, the
// interaction group shows the best league beside the best score.
#include <cstdint>

#include "game/messages/Messages.gen.h" // ePROFILE
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class ProfilePlayBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfilePlayBase, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    int32_t m_CollectionCount;

    virtual bool IsThisGroup(ePROFILE eType);
    ProfilePlayBase* GetProfilePlay(ePROFILE eType);
    // Draws one statistic into its child's "LabelType" and "LabelValue"; nothing without a child.
    virtual void SetPlayItem(ePROFILE eType, uint64_t nValue);
    virtual void SetPlayEnd() {}

    // The child that shows an id under this group (null for an id without one).
    KestoEngine::Transform* GetParent(ePROFILE eType);
    static brask::String* GetTitle(ePROFILE eType);
    static brask::String* GetValue(ePROFILE eType, uint64_t nValue);

protected:
    // The group's title from its key, on its child "LabelTitle".
    void ShowGroupTitle(const char* key);
};

#define KESTO_PROFILE_PLAY_GROUP(Name, Extra) \
    class Name : public ProfilePlayBase \
    { \
        BRASK_CLASS(Name, ProfilePlayBase) \
    public: \
        void Start(); \
        bool IsThisGroup(ePROFILE eType) override; \
        Extra \
    };
KESTO_PROFILE_PLAY_GROUP(ProfilePlayEconomy, )
KESTO_PROFILE_PLAY_GROUP(ProfilePlayGeneral, )
// Ends with the collection rate from the owner's collected cards, replacing any sent value.
KESTO_PROFILE_PLAY_GROUP(ProfilePlayCard, void SetPlayEnd() override;)
KESTO_PROFILE_PLAY_GROUP(ProfilePlayColosseum, )
// The best score also shows the best league it reaches.
KESTO_PROFILE_PLAY_GROUP(ProfilePlayInteraction, void SetPlayItem(ePROFILE eType, uint64_t nValue) override;)
KESTO_PROFILE_PLAY_GROUP(ProfilePlayArena, )
#undef KESTO_PROFILE_PLAY_GROUP

class ProfilePlay : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfilePlay, KestoEngine::ZedaDurerurod)
public:
    using GroupArray = brask::Array<brask::Ref<ProfilePlayBase>>;
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<GroupArray> arProfilePlay;
    brask::Ref<brask::Array<uint64_t>> m_arPlayValue;
    int32_t m_CollectionCount;

    void Start();
    void SetPlayInfo(const uint64_t* ProfilePlayValue, size_t count, int32_t CollectionCount);
};
} // namespace game
