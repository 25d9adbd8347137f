#pragma once
// Value sequences for routines that animate by hand: walk the sequence, apply one value per
// frame and wait a frame between values. Each value is computed when it is asked for, from
// the scaled frame delta of that moment, so the values follow game time and stand still
// while the time scale is 0. A sequence can be walked again; every walk starts afresh.
#include "core/extensions/LazySequence.h"

class CoroutineHelper {
public:
    CoroutineHelper() = delete;

    // Normalised time over `time` seconds: each step adds the frame delta to the elapsed
    // time and yields elapsed / time clamped to 0..1; the walk ends before a step once the
    // elapsed time has reached `time`, so the last value is 1. Empty for time <= 0.
    static Kestro::Skyrondel::Utility::Extensions::LazySequence<float> ForTime01(float time);
};
