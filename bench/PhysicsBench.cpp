// One physics frame of a busy field: 100 moving kinematic elements (circles and turned
// boxes) and 20 balls bouncing between walls, every contact delivered to behaviours,
// against bare Box2D stepping the same bodies in one run. Reports vs_bare_box2d (engine
// time / bare Box2D time; aim: under 1.5) and allocs_per_frame (aim: 0 once warmed up).
#include "AllocationCounter.h"
#include "engine/base/StaticReset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsPhase.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {
// Builds the same field twice, once from engine objects and once straight in Box2D, and steps both
// in turn within each iteration. The layout, the sway and the balls' starts come from shared
// functions, so both sides simulate the same bodies and their times can be compared. Each side has
// contact handlers that only count, which keeps the delivery of contacts in the cost without
// adding other work. A warm-up precedes the measurement, and a change to one field's shapes or
// materials must be made in the other too.
constexpr int Elements = 100;
constexpr int Balls = 20;
constexpr float Step = 1.0f / 60;

// Rest place of an element, around which it sways; round chooses a circle over a box.
struct ElementPlace {
    float x, y, degrees;
    bool round;
};

std::vector<ElementPlace> Layout() {
    std::vector<ElementPlace> places;
    // Ten columns by ten rows, half a unit apart. Element 37 is in column 7, row 3: x = -2.25 +
    // 3.5 = 1.25, y = -1.5 + 1.5 = 0, turned 30 degrees, and a box because 37 is odd.
    for (int i = 0; i < Elements; ++i)
        places.push_back({-2.25f + (i % 10) * 0.5f, -1.5f + (i / 10) * 0.5f, (i % 3) * 30.0f, i % 2 == 0});
    return places;
}

// Elements sway sideways, so contacts begin and end all the time.
float Sway(int frame, int index) { return 0.05f * std::sin(frame * 0.1f + index); }

// The row runs from x = -2.4 to 2.35, between the side walls' inner faces at 2.7 either way, and
// above the top elements, whose centres are at y = 3.
b2Vec2 BallStart(int i) { return {-2.4f + 0.25f * i, 3.5f}; }
// Sideways speed grows from 3.0 to 4.9 over the 20 balls, so they don't move as one block.
b2Vec2 BallVelocity(int i) { return {3.0f + 0.1f * i, -6.0f}; }

// Sits on elements and balls alike, so the engine has a behaviour to call at both ends of a touch.
// Begins and ends go into one count, which is not reported.
struct Counter : Engine::Behaviour {
    long contacts = 0;
    void OnCollisionEnter2D(const Engine::Collision2D&) override { ++contacts; }
    void OnCollisionExit2D(const Engine::Collision2D&) override { ++contacts; }
};

struct EngineField {
    std::vector<Engine::Transform*> elements;
    std::vector<ElementPlace> places = Layout();
    int frame = 0;

    EngineField() {
        // Each row is centre x, centre y, width and height. A side wall centred at 2.95 and 0.5
        // wide has its inner face at 2.7.
        const float walls[4][4] = {{-2.95f, 0, 0.5f, 10.6f}, {2.95f, 0, 0.5f, 10.6f}, {0, 5.05f, 6.4f, 0.5f}, {0, -5.05f, 6.4f, 0.5f}};
        for (const auto& w : walls) {
            auto* wall = Engine::GameObject::Create("Wall");
            wall->GetTransform().SetPosition({w[0], w[1], 0});
            wall->AddComponent<Engine::BoxCollider2D>()->SetSize({w[2], w[3]});
        }
        for (const auto& place : places) {
            auto* element = Engine::GameObject::Create("Element");
            element->GetTransform().SetPosition({place.x, place.y, 0});
            element->GetTransform().SetEulerAngles({0, 0, place.degrees});
            element->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            if (place.round) element->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.15f);
            else element->AddComponent<Engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
            element->AddComponent<Counter>();
            // Kept in layout order, because Frame pairs elements[i] with places[i].
            elements.push_back(&element->GetTransform());
        }
        for (int i = 0; i < Balls; ++i) {
            auto* ball = Engine::GameObject::Create("Ball");
            ball->GetTransform().SetPosition({BallStart(i).x, BallStart(i).y, 0});
            auto* body = ball->AddComponent<Engine::Rigidbody2D>();
            // Without gravity, friction or bounce loss, and with no speed below which bouncing
            // stops, the balls keep moving and the load stays even through the run.
            body->SetGravityScale(0);
            body->SetFreezeRotation(true);
            body->SetSleepingAllowed(false);
            auto* circle = ball->AddComponent<Engine::CircleCollider2D>();
            circle->SetRadius(0.08f);
            circle->SetFriction(0);
            circle->SetBounciness(1);
            circle->SetBounceThreshold(0);
            body->SetVelocity({BallVelocity(i).x, BallVelocity(i).y});
            ball->AddComponent<Counter>();
        }
    }

    void Frame() {
        // Positions are worked out from the rest place each frame, so the sway of at most 0.05
        // never adds up to a drift.
        for (int i = 0; i < Elements; ++i)
            elements[i]->SetPosition({places[i].x + Sway(frame, i), places[i].y, 0});
        // Runs the fixed physics step alone, not a whole engine frame, to match the single world
        // step on the bare side.
        Engine::PhysicsPhase::RunFixedStep();
        ++frame;
    }
};

struct CountingListener : b2ContactListener {
    long contacts = 0;
    void BeginContact(b2Contact*) override { ++contacts; }
    void EndContact(b2Contact*) override { ++contacts; }
};

struct BareField {
    // This gravity moves nothing: the balls have a gravity scale of 0, and static and kinematic
    // bodies ignore it.
    b2World world{{0, -9.81f}};
    CountingListener listener;
    std::vector<b2Body*> elements;
    std::vector<ElementPlace> places = Layout();
    int frame = 0;

    BareField() {
        // The world keeps only this pointer, so the listener has to live as long as the world is
        // stepped.
        world.SetContactListener(&listener);
        const float walls[4][4] = {{-2.95f, 0, 0.5f, 10.6f}, {2.95f, 0, 0.5f, 10.6f}, {0, 5.05f, 6.4f, 0.5f}, {0, -5.05f, 6.4f, 0.5f}};
        for (const auto& w : walls) {
            b2BodyDef def;
            def.position = {w[0], w[1]};
            b2PolygonShape box;
            // SetAsBox takes half sizes, where the engine's collider was given full ones: a 0.5 by
            // 10.6 wall becomes 0.25 by 5.3. The default body type is static.
            box.SetAsBox(w[2] / 2, w[3] / 2);
            world.CreateBody(&def)->CreateFixture(&box, 1);
        }
        for (const auto& place : places) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {place.x, place.y};
            // Box2D angles are in radians: 30 degrees become about 0.524.
            def.angle = place.degrees * b2_pi / 180;
            b2Body* body = world.CreateBody(&def);
            if (place.round) {
                b2CircleShape circle;
                circle.m_radius = 0.15f;
                body->CreateFixture(&circle, 1);
            } else {
                b2PolygonShape box;
                box.SetAsBox(0.15f, 0.15f);
                body->CreateFixture(&box, 1);
            }
            elements.push_back(body);
        }
        for (int i = 0; i < Balls; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = BallStart(i);
            def.gravityScale = 0;
            def.fixedRotation = true;
            def.allowSleep = false;
            def.linearVelocity = BallVelocity(i);
            b2CircleShape circle;
            circle.m_radius = 0.08f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.friction = 0;
            fixture.restitution = 1;
            fixture.restitutionThreshold = 0;
            fixture.density = 1; // the engine's default; with none Box2D lets the ball pass walls
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }

    void Frame() {
        // SetTransform sets position and angle together, so the present angle is passed back to
        // keep the boxes turned.
        for (int i = 0; i < Elements; ++i)
            elements[i]->SetTransform({places[i].x + Sway(frame, i), places[i].y}, elements[i]->GetAngle());
        world.Step(Step, 8, 3);
        ++frame;
    }
};

void PhysicsFrameAgainstBareBox2D(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    // Both sides must advance by the same time per step, or they would cover different distances
    // and meet different contacts.
    Engine::Time::SetFixedDeltaTime(Step);
    EngineField engine;
    BareField bare;
    for (int i = 0; i < 120; ++i) { // warm up: every list has grown to its size
        engine.Frame();
        bare.Frame();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const long long before = Bench::AllocationCount();
        engine.Frame();
        allocations += Bench::AllocationCount() - before;
        // One reading ends the engine's share and starts the bare one. Alternating the two in each
        // iteration lets a slow spell of the machine fall on both.
        auto middle = Clock::now();
        bare.Frame();
        auto end = Clock::now();
        engineTime += middle - start;
        bareTime += end - middle;
        ++frames;
    }
    // Converted to floating-point seconds so the division keeps its fraction: 3 ms against 2 ms
    // gives 1.5.
    state.counters["vs_bare_box2d"] = std::chrono::duration<double>(engineTime).count() /
                                      std::chrono::duration<double>(bareTime).count();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    Engine::StaticReset::ResetAll();
}
BENCHMARK(PhysicsFrameAgainstBareBox2D);

} // namespace
