/*
 * Registers the shared look properties on a component type, reading and writing through its
 * Style(). T must offer Style() in a const and a non-const form, the latter returning a reference,
 * or writes would be lost.
 */
#pragma once
// The look fields that lines and trails share, registered on either component type.
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/LineStyle.h"

namespace Engine {

template <class T>
void DescribeLineStyle(TypeBuilder<T>& type) {
    // The curve and gradient are read as copies, so a changed one must be written back. Writing
    // startWidth or endWidth replaces the whole curve with a straight line, dropping inner keys,
    // so write widthCurve after them to keep its shape. Widths include the multiplier: with
    // multiplier 2 and a curve of 1, writing startWidth 4 gives a curve from 2 to 1.
    type.Property("widthCurve", [](const T& r) { return r.Style().widthCurve; },
                  [](T& r, AnimationCurve v) { r.Style().widthCurve = std::move(v); })
        .Property("widthMultiplier", [](const T& r) { return r.Style().widthMultiplier; },
                  [](T& r, float v) { r.Style().widthMultiplier = v; })
        .Property("startWidth", [](const T& r) { return r.Style().StartWidth(); },
                  [](T& r, float v) { r.Style().SetStartWidth(v); })
        .Property("endWidth", [](const T& r) { return r.Style().EndWidth(); },
                  [](T& r, float v) { r.Style().SetEndWidth(v); })
        .Property("colorGradient", [](const T& r) { return r.Style().colorGradient; },
                  [](T& r, Gradient v) { r.Style().colorGradient = std::move(v); })
        .Property("startColor", [](const T& r) { return r.Style().StartColor(); },
                  [](T& r, Color v) { r.Style().SetStartColor(v); })
        .Property("endColor", [](const T& r) { return r.Style().EndColor(); },
                  [](T& r, Color v) { r.Style().SetEndColor(v); })
        .Property("numCornerVertices", [](const T& r) { return r.Style().numCornerVertices; },
                  [](T& r, int v) { r.Style().numCornerVertices = v; })
        .Property("numCapVertices", [](const T& r) { return r.Style().numCapVertices; },
                  [](T& r, int v) { r.Style().numCapVertices = v; });
}

} // namespace Engine
