// Maps a class name in a scene file to a factory for that component class.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"

namespace eng {

class ComponentRegistry {
public:
    using Factory = std::shared_ptr<Component> (*)();

    template <class T>
    void add() {
        factories_[std::string(T::kClassName)] = []() -> std::shared_ptr<Component> { return std::make_shared<T>(); };
    }
    // A new component of that class with its default field values, or null for an unknown name.
    std::shared_ptr<Component> create(std::string_view className) const {
        auto it = factories_.find(std::string(className));
        return it == factories_.end() ? nullptr : it->second();
    }
    bool has(std::string_view className) const { return factories_.count(std::string(className)) != 0; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : factories_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace eng
