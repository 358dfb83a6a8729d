#include "game/login/QelDovraManager.h"

#include "game/core/OptionManager.h"
#include "game/login/QelDovra.h"
#include "scripting-api/input/Input.h" // SystemInfo

namespace game
{
LoginFill QelDovraManager::MakeLoginFill(brask::String* gameVersion)
{
    LoginFill fill{};
    fill.uid = get_UID();
    fill.did = m_DID;
    fill.sessionKey = m_SessionKey;
    fill.gameIndex = QelDovra2Plugin::QelDovra::get_GAME_INDEX();
    fill.isGuest = get_IsGuest();
    fill.profileJson = m_ProfileJson;
    fill.macAddress = m_MacAddress;
    fill.language = OptionManager::get_Instance()->get_KnownLanguage();
    fill.systemLanguage = KestoEngine::Application::get_systemLanguage();
    fill.deviceModel = KestoEngine::SystemInfo::get_deviceModel();
    fill.operatingSystem = KestoEngine::SystemInfo::get_operatingSystem();
    fill.gameVersion = gameVersion;
    return fill;
}

void QelDovraManager::ResetForTests()
{
    Singleton<QelDovraManager>::ResetForTests();
    QelDovra2Plugin::QelDovra::ResetForTests();
}

void QelDovraManager::Register(brask::ClassBuilder<QelDovraManager>& c)
{
    c.Name("", "QelDovraManager")
        .Field("m_MemberUID", &QelDovraManager::m_MemberUID)
        .Field("m_GuestUID", &QelDovraManager::m_GuestUID)
        .Field("m_DID", &QelDovraManager::m_DID)
        .Field("m_SessionKey", &QelDovraManager::m_SessionKey)
        .Field("m_MacAddress", &QelDovraManager::m_MacAddress)
        .Field("m_CandidateUID", &QelDovraManager::m_CandidateUID)
        .Field("m_ProfileJson", &QelDovraManager::m_ProfileJson)
        .Method("get_UID", &QelDovraManager::get_UID)
        .Method("get_GuestUID", &QelDovraManager::get_GuestUID)
        .Method("get_DID", &QelDovraManager::get_DID)
        .Method("get_SessionKey", &QelDovraManager::get_SessionKey)
        .Method("get_MacAddress", &QelDovraManager::get_MacAddress)
        .Method("get_CandidateUID", &QelDovraManager::get_CandidateUID);
}
} // namespace game
