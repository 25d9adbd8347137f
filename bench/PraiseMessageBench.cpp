// A praise message of 12 letters in the middle of its animation, laid out and drawn each
// frame while every letter's size changes; the glyph caches are warmed by one showing first.
// Aim: under 1 ms per frame.
#include "engine/base/StaticReset.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/messages/LetterAnimator.h"
#include "screens/messages/MessageAnimator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using Engine::GameObject;
using Kestro::Skyrondel::UI::Messages::MessageAnimator;

// Simulated time per step, one frame at 60 frames a second.
constexpr float Frame = 1.0f / 60;

void PraiseMessageMidAnimation(benchmark::State& state) {
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so each call resets the statics first and builds its scene anew.
    Engine::StaticReset::ResetAll();
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    auto palette = std::make_shared<Kestro::Skyrondel::ColorGroup>(
        0, Engine::Color::White(), Engine::Color::Black(), std::vector<Engine::Color>(7, Engine::Color(1, 0.5f, 0)));
    palette->BecomeActive();
    // Owns the template. The animator gets only a raw pointer to it, so this variable must outlive
    // the last step of the message.
    const auto letter = Engine::Template::Load(std::string(SKYRONDEL_ASSETS_DIR) + "/Templates/MessageLetter.json");

    auto* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Engine::Canvas>();
    auto* object = GameObject::Create("Message", GameObject::TransformKind::Rect);
    object->SetParent(canvas, false);
    // The object is inactive while its components are added and their fields set; Initialize comes
    // after both.
    object->SetActive(false);
    auto* source = object->AddComponent<Engine::Text>();
    source->SetFontSize(44);
    source->SetFont(Engine::FontFace::Bold);
    source->SetWrap(false);
    source->SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto* message = object->AddComponent<MessageAnimator>();
    message->messageKey = "Unbelievable";
    message->animationTime = 2;
    message->letterDelay = 0.06f;
    message->letterSpacing = 4;
    message->rotationCenter = {270, -300, 0};
    message->scaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1.3f);
    message->rotationCurve = Engine::AnimationCurve::Linear(0, -1, 1, 0);
    message->letterTemplate = letter.get();
    message->Initialize();

    message->Display(); // one whole showing warms the glyph caches
    // 130 steps of 1/60 s are about 2.17 s, past the animation time of 2 s.
    for (int i = 0; i < 130; ++i) Engine::Runtime::Step(Frame);
    message->Display();
    for (int i = 0; i < 30; ++i) Engine::Runtime::Step(Frame);
    // Counts the steps of the current showing, and 30 of them, half a second, have just been made
    // untimed.
    int frames = 30;
    for (auto _ : state) {
        // Back to the growing part well before the message would hide.
        if (++frames > 90) {
            // The showing under way at the start is cut after 90 steps, 30 untimed and 60 timed:
            // 1.5 s, short of the 2 s animation. The restart and its first step stay out of the
            // timing, since they are not part of an ordinary frame.
            state.PauseTiming();
            message->Display();
            Engine::Runtime::Step(Frame);
            frames = 1;
            state.ResumeTiming();
        }
        Engine::Runtime::Step(Frame);
    }
    state.counters["letters"] = static_cast<double>(message->Letters().size());
    // The pipeline was given a reference to the renderer, a local of this function, so it is
    // detached before the renderer is destroyed.
    Engine::DrawPipeline::Uninstall();
    Engine::StaticReset::ResetAll();
}

} // namespace

BENCHMARK(PraiseMessageMidAnimation)->Unit(benchmark::kMillisecond);
