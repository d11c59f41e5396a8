// An outfit slot, as a gate's level data names it.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

enum class SawType : std::int32_t {
    dress,
    hair,
    shose,
    skirt,
};

inline std::span<const std::string_view> enumNames(SawType) {
    static constexpr std::string_view names[] = {"dress", "hair", "shose", "skirt"};
    return names;
}
