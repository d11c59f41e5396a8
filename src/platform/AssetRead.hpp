// Reads one asset (a scene, the build list, an input script, the settings file) into memory.
// Only regular files are read, never more than the cap for their kind: a directory, a device, a
// FIFO or a runaway file gets one message instead of a hang or an exhausted memory.
#pragma once
#include <cstddef>
#include <string>

namespace eng {

// The caps leave room for a level ten times the longest shipped one (about 230 KB).
constexpr std::size_t kMaxSceneBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxBuildListBytes = std::size_t{64} << 10;
// A recorded window run writes a line or two a frame: an hour of play fits.
constexpr std::size_t kMaxInputScriptBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20; // DejaVu Sans Bold is 0.7 MB

enum class AssetReadStatus { Read, Missing, NotRegular, Failed };

struct AssetText {
    AssetReadStatus status = AssetReadStatus::Failed;
    std::string text;
    std::string problem; // "is not a regular file", "is larger than 4 MiB", ... (empty when read)
};

// Reads file whole when it is a regular file of at most maxBytes. A missing file reports Missing
// (problem "cannot be read"); it never blocks on a FIFO.
AssetText readAsset(const std::string& file, std::size_t maxBytes);

// "4 MiB", "64 KiB", "100 bytes": a cap as a person reads it.
std::string byteSizeText(std::size_t bytes);

} // namespace eng
