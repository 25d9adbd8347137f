#pragma once
// The powerups a ball carries now, in order of arrival. A powerup object may also sit in
// another ball's list: clones share the main ball's powerups.
#include "engine/base/Event.h"
#include "gameplay/powerups/Powerup.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Powerups {

class PowerupManager {
public:
    using List = std::vector<std::shared_ptr<Powerup>>;

    explicit PowerupManager(PlayerManagement::BasePlayer& owner) : basePlayer(&owner) {}

    PlayerManagement::BasePlayer& Owner() const { return *basePlayer; }

    // Raised after any ball received a powerup through ReceivePowerup.
    static Engine::Event<> OnPowerupReceived;

    // The full receipt: a non-stacking powerup first ends every carried one of its kind,
    // then gains on the owner (the kinds skip that when it cannot be gained any more), is
    // appended and announced. A failing gain leaves the list as it was.
    void ReceivePowerup(std::shared_ptr<Powerup> powerup);
    // Appends; nothing else happens.
    void Add(std::shared_ptr<Powerup> powerup);
    // Takes every occurrence of that very object out of the list.
    void LosePowerup(const Powerup& powerup);
    // Ends each carried powerup through its own removal, then empties the list. The walk
    // goes over a copy: a removal may change this list, or only another ball's.
    void LoseAllPowerups();
    // Empties the list without ending anything.
    void Clear() { powerups.clear(); }
    // Ends, through its own removal, each carried powerup of that kind or a derived one.
    template <class Kind>
    void RemovePowerupOfType() {
        RemoveWhere([](const Powerup& carried) { return dynamic_cast<const Kind*>(&carried) != nullptr; });
    }

    bool HasPowerup(const Powerup& powerup) const;
    // Of that kind or a kind derived from it.
    template <class Kind>
    bool HasPowerup() const {
        return GetPowerup<Kind>() != nullptr;
    }
    // The first carried powerup of that kind (or a derived one); null when none.
    template <class Kind>
    std::shared_ptr<Kind> GetPowerup() const {
        for (const auto& powerup : powerups)
            if (auto match = std::dynamic_pointer_cast<Kind>(powerup)) return match;
        return nullptr;
    }

    std::size_t Count() const { return powerups.size(); }
    const std::shared_ptr<Powerup>& operator[](std::size_t index) const { return powerups.at(index); }
    List::const_iterator begin() const { return powerups.begin(); }
    List::const_iterator end() const { return powerups.end(); }

private:
    template <class Pred>
    void RemoveWhere(Pred matches) {
        const List snapshot = powerups;
        for (const auto& carried : snapshot)
            if (matches(*carried)) carried->Remove();
    }

    PlayerManagement::BasePlayer* basePlayer; // the ball owns this list
    List powerups;
};

} // namespace Kestro::Skyrondel::Powerups
