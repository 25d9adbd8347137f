#pragma once
// A skin of the catalogue: the look of the player's ball and, through its ability, one game
// variable. One skin per row of the skins sheet, owned by the configuration manager for the
// whole run. Purchases and the equipped skin live in the secure preferences; whether a skin
// is unlocked is evaluated afresh on every read from the current game variables.
#include "config/conditions/Condition.h"
#include "config/levels/SkinData.h"
#include "config/operations/Operation.h"
#include "engine/base/Event.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "framework/resourcemanagement/ReplaceableAsset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::UI::Skins {

class Skin : public std::enable_shared_from_this<Skin> {
    ENGINE_REFLECTION_ACCESS(Skin);

public:
    using SkinData = SkyRondelEditor::Serialization::SkinData;
    using SpriteAsset = Utility::ResourceManagement::ReplaceableAsset<Engine::Sprite>;
    using TemplateAsset = Utility::ResourceManagement::ReplaceableAsset<Engine::Template>;
    using ActiveChangedEvent = Engine::Event<std::shared_ptr<Skin>>;

    static constexpr const char* PurchasedKeyFormat = "skin_purchased_{0}";
    static constexpr const char* EquippedKey = "skin_equiped";
    // Catalogue keys; {0} is the skin's name.
    static constexpr const char* SpriteKeyFormat = "Skins/Skin/skin_{0}.svg";
    static constexpr const char* GiveUpSpriteKeyFormat = "Skins/GiveUp/icon_aufgeben_{0}.svg";
    static constexpr const char* EffectTemplateKeyFormat = "Skins/EffectData/{0}_effect";

    // Builds the skin from its sheet record: starts loading its three assets, parses its
    // condition (constant true when blank) and ability (none when blank), grants it when it
    // is free, unlocked and not yet bought, equips it when it is the stored equipped skin,
    // and registers its text placeholders "<name>_cost" and "<name>_missing". The parsers'
    // errors and a duplicate placeholder pass to the caller. Needs the game variables.
    static std::shared_ptr<Skin> Create(const SkinData& data);

    std::int32_t Id() const { return id; }
    std::int32_t Cost() const { return cost; }
    const std::string& Name() const { return name; }
    const std::shared_ptr<const Utility::ConfigInstructions::Conditions::Condition>& UnlockCondition() const {
        return unlockCondition;
    }
    // Null when the skin has no ability.
    const std::shared_ptr<const Utility::ConfigInstructions::Operations::Operation>& ActivateOperation() const {
        return activateOperation;
    }
    // The assets are null until their loads complete, and stay null when an asset is missing.
    SpriteAsset& Sprite() { return sprite; }
    SpriteAsset& GiveUpSprite() { return giveUpSprite; }
    TemplateAsset& EffectTemplate() { return effectTemplate; }

    // Cost less the sale, in single precision, rounded half to even.
    std::int32_t DiscountCost() const;
    // Full cost less the wallet; negative when the wallet holds more.
    std::int32_t MissingStars() const;
    bool IsAffordable() const;
    bool IsUnlocked() const;
    bool IsPurchased() const;
    void SetIsPurchased(bool value);
    // The skin with id 0 counts as equipped until another id is stored.
    bool IsEquipped() const;
    // True stores this skin's id (saved at once); false does nothing.
    void SetIsEquipped(bool value);

    // Undoes the previous skin's assignment, stores this skin as equipped, runs its ability
    // and raises OnActiveChanged. It does not check the purchase; callers do.
    void EquipSkin();

    // Null until the first equip.
    static const std::shared_ptr<Skin>& Active();
    // Percent off every skin; 0 at start and never stored.
    static std::int32_t SaleDiscount();
    // Values from outside the catalogue (a notification's launch data) are clamped to 0..100.
    static void SetSaleDiscount(std::int32_t percent);
    // When no catalogue skin is equipped (the stored id names none of them), equips the
    // first bought skin, else the first one, so that start-up always finds a ball. The
    // stored id is kept: the player's skin may come back with a later configuration.
    static void EquipFallback();
    // No skin is Active any more; abilities stay as they are (the catalogue is being
    // made again).
    static void ForgetActive();
    static std::int32_t LockedCount();
    static std::int32_t PurchasedCount();

    // Raised by every equip. Its first listener, always there, makes the skin Active, so
    // every listener added later may read Active.
    static ActiveChangedEvent OnActiveChanged;

private:
    explicit Skin(const SkinData& data);
    std::string PurchasedKey() const;
    // Undoes the previous skin's ability, runs this one's and makes it Active; stores nothing.
    void Activate();

    std::int32_t id;
    std::int32_t cost;
    std::string name;
    SpriteAsset sprite;
    SpriteAsset giveUpSprite;
    TemplateAsset effectTemplate;
    std::shared_ptr<const Utility::ConfigInstructions::Conditions::Condition> unlockCondition;
    std::shared_ptr<const Utility::ConfigInstructions::Operations::Operation> activateOperation;
};

} // namespace Kestro::Skyrondel::UI::Skins
