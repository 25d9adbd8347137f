#pragma once
// The main ball: the numbered ball that rests at the bottom of the field, is aimed and
// launched by the player, loses the game when a stronger element hits it while it rests,
// and takes part in the second chance, the give-up, the return to the menu and the win.
// It owns the aiming gate and the launch event.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Path.h"

#include <memory>

namespace Kestro::Skyrondel::PlayerManagement {

class Player : public BasePlayer {
public:
    // The main ball of the scene; null while there is none.
    static Player* Instance();

    // The aiming gate: the ball may be aimed and launched only while it is open. A plain
    // flag: the last writer wins. Closed at start.
    static bool CanMove();
    static void SetCanMove(bool value);

    // Raised at each launch, once the ball has its launch velocity.
    static Engine::Event<> OnPlayerLaunched;

    // Launches the ball along the predicted path.
    void FollowPath(Path path);
    // The fly-out towards the win screen; the ball stays where it ends until the win return.
    void StartWinAnimation();
    // The skin's size at the rest point.
    void CorrectSize();
    // With "start_level_with_timestop" the ball holds one fresh freeze, else none.
    void CheckStartNoMove();
    // With "respawn_powerups" one more turn-end registration of TryRecreatePowerups, else
    // none at all.
    void SetRespawnPowerups();
    // Puts back the level's pickups that are gone.
    void TryRecreatePowerups();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    // The count-down of the number to the start number over `time` seconds.
    static Engine::Routine DecrementLevel(Engine::Ref<Player> self, float time);

private:
    void ElementContact(Elements::Element& element, const Engine::Collision2D& collision);
    void PlayHitEffect(const Engine::Collision2D& collision);
    void ShowSkin(const std::shared_ptr<UI::Skins::Skin>& skin);
    void OnSkinChanged(const std::shared_ptr<UI::Skins::Skin>& skin);
    void OnSecondChance();
    void GainFreePowerups();
    void OnGameOver();
    void StartComeBack();
    void StartWinReturn();
    void ReturnToMain();

    static Engine::Routine ComeBack(Engine::Ref<Player> self);
    static Engine::Routine WinReturnAnimation(Engine::Ref<Player> self);

};

} // namespace Kestro::Skyrondel::PlayerManagement
