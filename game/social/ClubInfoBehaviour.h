#pragma once
// ClubInfoBehaviour: one club's card from a BasicClub record: level, name, progress inside the
// level, country, master, members, join type, total building level, introduction, emblem, club
// points and notice. Every slot is optional: one left empty in a prefab is skipped, so the same
// component serves the list rows, the club screen's summaries, the my-club notice area and the
// members panel.
#include "game/messages/Messages.gen.h" // BasicClub
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class EmblemBehaviour;

class ClubInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    // A copy of the record last shown (the club screen learns a row's club from it).
    BasicClub get_ClubInfo() const { return m_ClubInfo; }
    // Stores the record and fills every slot present.
    void SetData(const BasicClub& club);

    brask::Ref<zunda::UILabel> m_ClubLevel;
    brask::Ref<zunda::UILabel> m_ClubName;
    brask::Ref<zunda::UISlider> m_ClubExpSlider;
    brask::Ref<zunda::UILabel> m_ClubRanking;
    brask::Ref<KestoEngine::GameObject> m_CountryParent;
    brask::Ref<zunda::UILabel> m_ClubMemberTopName;
    brask::Ref<zunda::UILabel> m_ClubMemberCount;
    brask::Ref<ObjectList> m_ClubJoinTypes;
    brask::Ref<zunda::UILabel> m_ClubSkillSum;
    brask::Ref<zunda::UILabel> m_ClubIntroduce;
    brask::Ref<EmblemBehaviour> m_Emblem;
    brask::Ref<zunda::UILabel> m_ClubPoint;
    brask::Ref<zunda::UILabel> m_ClubBoardSummary;
    brask::Ref<zunda::UILabel> m_ClubMyPoint;
    brask::Ref<zunda::UILabel> m_ClubNotice;

private:
    void Ctor();
    void SetExp(const BasicClub& club);
    void SetCountry(const BasicClub& club);

    BasicClub m_ClubInfo;
};
} // namespace game
