#pragma once
// One flying diamond, as far as gameplay needs it until the flights are built: the flight to
// the counter is a task that waits its delay, then counts the diamond as shown and removes
// it. Nothing moves on screen yet.
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks {
class Task;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class Diamond : public Engine::Behaviour {
public:
    // Ends after the delay (scaled time), having raised the shown count by 1.
    std::shared_ptr<Utility::Tasks::Task> MoveToCounter(float delay, bool scaleUp);
};

} // namespace Kestro::Skyrondel::UI::Diamonds
