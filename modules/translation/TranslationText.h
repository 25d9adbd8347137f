#pragma once
// Shows one translation key's text on the text element of its scene object, and refreshes
// it at the next language load after it starts or is enabled.
#include <string>

#include "engine/scene/Behaviour.h"

class TranslationText : public Engine::Behaviour {
public:
    std::string Key;         // set in the scene description
    std::string Translation; // kept for the scene description; the game does not use it

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetText();

private:
    void Unsubscribe();
};
