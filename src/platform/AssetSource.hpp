// The engine's one way to read an asset by name: scenes, build lists, input scripts, the font.
// A front end chooses where names lead. The desktop and the page read files (the page's are
// packaged into its virtual file system); a phone build would read from its app package. The
// caps of AssetRead.hpp hold for every source, so a source need not enforce them itself.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "platform/AssetRead.hpp"

namespace eng {

// Reads the asset called name, of at most maxBytes (a source may stop early at the cap).
using AssetSource = std::function<AssetText(const std::string& name, std::size_t maxBytes)>;

// Regular files, read with readAsset.
AssetSource fileAssets();

// Reads name through source; text past maxBytes is refused as readAsset refuses a large file.
AssetText readAssetFrom(const AssetSource& source, const std::string& name, std::size_t maxBytes);

} // namespace eng
