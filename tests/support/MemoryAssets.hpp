// An asset source over named texts, as a phone's package would be: names it does not hold are
// missing. Each name asked for is noted in `asked` when one is given.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AssetSource.hpp"

namespace testing_support {

inline eng::AssetSource memoryAssets(std::map<std::string, std::string> files,
                                     std::vector<std::string>* asked = nullptr) {
    return [files = std::move(files), asked](const std::string& name, std::size_t) {
        if (asked) asked->push_back(name);
        eng::AssetText out;
        if (auto it = files.find(name); it != files.end()) {
            out.status = eng::AssetReadStatus::Read;
            out.text = it->second;
        } else {
            out.status = eng::AssetReadStatus::Missing;
            out.problem = "is not in the package";
        }
        return out;
    };
}

} // namespace testing_support
