#pragma once

/** The one rule for on/off parameters: on above the middle of 0..1, so exactly 0.5 is off. */
namespace Switch
{
constexpr bool isOn (float rawValue) noexcept { return rawValue > 0.5f; }
} // namespace Switch
