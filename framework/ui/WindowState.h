/*
 * Fixes the numbers behind window stages and dialog answers, zero being Closed and None
 * respectively.
 */
#pragma once
#include <cstdint>

namespace Kestro::Skyrondel::Utility::UI {

enum class WindowState : std::int32_t { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

enum class DialogResult : std::int32_t { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

} // namespace Kestro::Skyrondel::Utility::UI
