#pragma once
// Registers the engine's vector and rectangle types, so scene descriptions can set fields
// of these types ({"x": 1, "y": 2}). Calling it links the registrations in.
namespace Engine {
bool MathTypesRegistered();
} // namespace Engine
