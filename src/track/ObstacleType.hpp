// The kind of a damaging obstacle. Walls and saws share the "saw" tag; only this tells them apart.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

enum class ObstacleType : std::int32_t {
    wall,
    saw,
};

inline std::span<const std::string_view> enumNames(ObstacleType) {
    static constexpr std::string_view names[] = {"wall", "saw"};
    return names;
}
