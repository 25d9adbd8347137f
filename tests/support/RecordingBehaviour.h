#pragma once
// A behaviour that writes each callback it receives, with its object's name, into a
// shared journal, so tests can check the order of the engine's callbacks.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal MakeJournal() { return std::make_shared<std::vector<std::string>>(); }

class RecordingBehaviour : public Engine::Behaviour {
public:
    // The journal is set right after AddComponent; callbacks before that go nowhere.
    Journal journal;
    bool recordFrames = true;
    bool recordFixedSteps = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { if (recordFrames) Note("Update"); }
    void FixedUpdate() override { if (recordFixedSteps) Note("FixedUpdate"); }
    void LateUpdate() override { if (recordFrames) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }
    void OnRectTransformDimensionsChange() override { Note("DimensionsChange"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(GetGameObject()->Name() + "." + what);
    }
};

// An object with a recording behaviour whose journal is set before Awake runs.
inline RecordingBehaviour* AddRecorder(Engine::GameObject* object, const Journal& journal) {
    struct Preset : RecordingBehaviour {
        explicit Preset(Journal j) { journal = std::move(j); }
    };
    return object->AddComponent<Preset>(journal);
}

} // namespace TestSupport
