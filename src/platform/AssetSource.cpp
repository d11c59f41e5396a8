/*
 * Puts a replaceable read function in front of readAsset and holds its results to the same
 * contract: an empty source falls back to plain files, an oversized text becomes a failure, and a
 * failure without a message gets one.
 */
#include "platform/AssetSource.hpp"

namespace eng {

AssetSource fileAssets() {
    return [](const std::string& name, std::size_t maxBytes) { return readAsset(name, maxBytes); };
}

AssetText readAssetFrom(const AssetSource& source, const std::string& name, std::size_t maxBytes) {
    if (!source) return readAsset(name, maxBytes);
    AssetText read = source(name, maxBytes);
    if (read.status == AssetReadStatus::Read && read.text.size() > maxBytes) {
        read.status = AssetReadStatus::Failed;
        read.text.clear();
        read.problem = "is larger than " + byteSizeText(maxBytes);
    }
    if (read.status != AssetReadStatus::Read && read.problem.empty()) read.problem = "cannot be read";
    return read;
}

} // namespace eng
