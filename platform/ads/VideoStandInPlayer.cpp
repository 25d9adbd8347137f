#include "platform/ads/VideoStandInPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Platform {

namespace {

constexpr int OverlaySortingOrder = 10000; // over every canvas of the game

// Anchors are fractions of the parent; with a zero size delta the box fills exactly the span
// between them and scales with it.
Engine::GameObject* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    auto* object = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
    object->SetParent(parent, false);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({0, 0});
    return object;
}

Engine::Text* Label(Engine::GameObject* parent, const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                    float fontSize) {
    auto* text = Box(parent, name, anchorMin, anchorMax)->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(Engine::Color::White());
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Labels let clicks through, so the text on the Skip button does not intercept the press meant
    // for it.
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

VideoStandInPlayer& VideoStandInPlayer::Play(IRewardedVideoService::ResultCallback onResult,
                                             std::optional<ShowResult> headlessResult, float seconds) {
    auto* object = Engine::GameObject::Create("VideoStandIn", Engine::GameObject::TransformKind::Rect);
    // Without this a scene load would destroy the player and the caller would get no result.
    Engine::Object::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<VideoStandInPlayer>();
    player->onResult = std::move(onResult);
    player->headlessResult = headlessResult;
    player->secondsLeft = seconds;
    // Remembered so that an Update later in this same frame does not answer yet.
    player->shownFrame = Engine::Time::FrameCount();
    if (!headlessResult) player->BuildOverlay();
    return *player;
}

void VideoStandInPlayer::BuildOverlay() {
    Engine::GameObject* root = GetGameObject();
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = OverlaySortingOrder;
    // The backdrop takes every click, so the game beneath stays untouched.
    auto* backdrop = Box(root, "Backdrop", {0, 0}, {1, 1})->AddComponent<Engine::Image>();
    backdrop->SetColor({0.05f, 0.05f, 0.08f, 0.96f});
    // 16:9, the card's own shape, on the 540 x 960 canvas.
    auto* card = Box(root, "Card", {0.1f, 0.42f}, {0.9f, 0.673f})->AddComponent<Engine::Image>();
    card->SetSpritePath("Sprites/video_card");
    card->SetRaycastTarget(false);
    Label(root, "Title", {0, 0.78f}, {1, 0.86f}, 40)->SetText(Title);
    countdown = Label(root, "Countdown", {0, 0.25f}, {1, 0.33f}, 56);
    Engine::GameObject* skip = Box(root, "Skip", {0.3f, 0.1f}, {0.7f, 0.18f});
    skip->AddComponent<Engine::Image>()->SetColor({0.9f, 0.9f, 0.95f, 1});
    auto* button = skip->AddComponent<Engine::Button>();
    // The handler holds a Ref, not a bare this, and tests it before use, so a click after the
    // player is gone does nothing.
    Engine::Ref<VideoStandInPlayer> self(this);
    button->OnClick().Add([self] {
        if (self) self->Skip();
    });
    auto* skipLabel = Label(skip, "Label", {0, 0}, {1, 1}, 32);
    skipLabel->SetColor({0.1f, 0.1f, 0.15f, 1});
    skipLabel->SetText("Skip");
}

void VideoStandInPlayer::Update() {
    if (headlessResult) {
        if (Engine::Time::FrameCount() > shownFrame) Answer(*headlessResult);
        return;
    }
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    secondsLeft -= Engine::Time::UnscaledDeltaTime();
    if (secondsLeft <= 0) {
        Answer(ShowResult::Finished);
        return;
    }
    // Rounded up, so 2.1 seconds left shows 3 and 0.4 shows 1; zero is not shown because the
    // branch above has answered by then.
    if (auto* text = countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void VideoStandInPlayer::OnApplicationQuit() { Answer(ShowResult::Skipped); }

// The callback is moved out and cleared first, so a second ending, such as quitting after Skip,
// returns at the check. Destruction is requested before the call, so a callback that shows another
// video starts a separate player.
void VideoStandInPlayer::Answer(ShowResult result) {
    if (!onResult) return;
    auto callback = std::move(onResult);
    onResult = nullptr;
    Engine::Object::Destroy(GetGameObject());
    callback(result);
}

} // namespace Platform
