#pragma once
// MATEventManager starts the install-attribution tracker at launch, measures an app session then
// and at every resume, and reports the end of the tutorial with the player's user id.
#include "game/core/Singleton.h"

namespace game
{
// The component that receives the tracker's callbacks (the game object carrying it is renamed to
// the receiver name the tracker addresses).
class AttributionTrackerDelegate : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AttributionTrackerDelegate, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_ReceiverName = "AttributionTrackerReceiver";
    void trackerDidSucceed(brask::String* data);
    void trackerDidFail(brask::String* error);
};

class MATEventManager : public SingletonBehaviour<MATEventManager>
{
    BRASK_CLASS(MATEventManager, SingletonBehaviour<MATEventManager>)
public:
    // The information dictionary's settings of the maker's advertiser id (six digits) and the
    // tracker's conversion key (32 hexadecimal digits); neither is built in.
    static constexpr const char* c_AdvertiserIdKey = "MATAdvertiserID";
    static constexpr const char* c_ConversionKeyKey = "MATConversionKey";

    static MATEventManager* get_Instance() { return SingletonBehaviour<MATEventManager>::get_Instance(); }

    void Awake();
    void OnApplicationPause(bool pauseStatus);
    void MATSendTutorialCompleteEvent();

    // The account platform's ids (QelDovraManager's GuestUID and UID); the start-up installs them,
    // since the account platform sits above this layer. Without a source the user id is empty.
    struct AccountIds
    {
        brask::String* (*guestUID)();
        brask::String* (*uid)();
    };
    static void SetAccountIds(const AccountIds* source) { s_AccountIds = source; }

private:
    static brask::String* GetUID();
    static inline const AccountIds* s_AccountIds = nullptr;
};
} // namespace game
