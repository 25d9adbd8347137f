#pragma once
// Reports a few player actions (watched videos, skin purchases and unlocks, notification
// taps) to the attribution service. It starts the service once with the app's credentials
// from the settings, gives the install a random user id kept in the plain preference
// "Aduid", sends some events only once per install (their keys in the save file "aue"),
// and hands nothing to the service while the device is offline. Neither the advertising id
// nor the user id ever reaches the log.
#include "core/collections/EnumArray.h"
#include "services/attribution/EventNames.h"
#include "engine/scene/Behaviour.h"
#include "platform/attribution/AttributionEvent.h"

#include <cstdint>
#include <string>

class AttributionHandler : public Engine::Behaviour {
public:
    static constexpr const char* UserKey = "Aduid";

    // Reads the credentials and event tokens from the settings.
    AttributionHandler();

    // The handler made last; null before.
    static AttributionHandler* Instance();

    // Becomes the Instance and starts the service.
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Starts the service once; later calls do nothing.
    void Initialize();
    // The stored user id, or a new one, stored (and saved) at once.
    std::string GetUserId();
    // The user id rule: the last 9 digits of the clock's ticks, their first 6, the random
    // number; at most the last 16 characters, without leading zeros.
    static std::string ComposeUserId(const std::string& ticks, std::int32_t randomNumber);

    void SendBasicEvent(EventNames name);
    void SendNotificationClicked() { SendBasicEvent(EventNames::NotificationClicked); }
    void SendSecondChanceVideoEvent() { SendBasicEvent(EventNames::SecondChanceVideo); }
    void SendMultiplyStarsVideoEvent() { SendBasicEvent(EventNames::MultiplyStarsVideo); }
    void SendShopStarsVideoEvent() { SendBasicEvent(EventNames::ShopStarsVideo); }
    void SendGameOverVideoEvent() { SendBasicEvent(EventNames::GameOverVideo); }
    // Once per skin and install.
    void SendSkinBoughtEvent(std::int32_t skinId);
    // Once per count and install.
    void SendSkinUnlockEvent(std::int32_t unlockCount);

    // Sends the event unless its key (the name followed by `key`) was recorded; the key is
    // recorded once the service has taken the event, so an offline event can come again.
    void SendUniqueEvent(Platform::AttributionEvent event, EventNames name, const std::string& key);
    // Hands the event to the service with the user and game ids; false while offline, when
    // the service only learns that it is offline.
    bool SendEvent(Platform::AttributionEvent event, EventNames name);

private:
    Platform::AttributionEvent MakeEvent(EventNames name) const;
    void SendOnceWithParameter(EventNames name, const char* parameter, std::int32_t value);

    bool _IsInitialized = false;
    std::string userID;
    std::string PureGameID;
    std::int64_t AppSecret;
    std::int64_t Info1, Info2, Info3, Info4;
    std::string AppToken;
    Kestro::Skyrondel::Utility::Collections::EnumArray<EventNames, std::string> events;
};
