// The outfit item an outfit gate puts on: three character sets of four items each.
// Set c2 has shorts in place of a skirt, and its shoes come after the shorts.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class DressType : std::int32_t {
    c1Dress,
    c1Hair,
    c1Shose,
    c1Skirt,
    c2Dress,
    c2Hair,
    c2Shorts,
    c2Shose,
    c3Dress,
    c3Hair,
    c3Shose,
    c3Skirt,
};

inline constexpr int kDressTypeCount = 12;

inline std::span<const std::string_view> enumNames(DressType) {
    static constexpr std::string_view names[kDressTypeCount] = {
        "c1Dress",  "c1Hair",  "c1Shose", "c1Skirt", "c2Dress", "c2Hair",
        "c2Shorts", "c2Shose", "c3Dress", "c3Hair",  "c3Shose", "c3Skirt",
    };
    return names;
}

// The value's name, or its number for a value outside the enumeration (as scene data may hold).
inline std::string dressTypeName(DressType type) {
    const int v = static_cast<int>(type);
    if (v >= 0 && v < kDressTypeCount) return std::string(enumNames(type)[static_cast<std::size_t>(v)]);
    return std::to_string(v);
}
