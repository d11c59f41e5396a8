// Maps a class name in a scene file to a factory for that component class.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"

namespace eng {

class ComponentRegistry {
public:
    // The page never lists its components (the runner does, --components): its build leaves
    // the sentences out, some kilobytes of its download.
#ifdef __EMSCRIPTEN__
    static constexpr bool kListsComponents = false;
#else
    static constexpr bool kListsComponents = true;
#endif
    using Factory = std::shared_ptr<Component> (*)();

    // A class that checks its scene at load says what it checks in kLoadChecks, a sentence
    // for the component listing, kept beside its checkScene.
    template <class T>
    void add() {
        factories_[std::string(T::kClassName)] = []() -> std::shared_ptr<Component> { return std::make_shared<T>(); };
        if constexpr (requires { T::kLoadChecks; } && kListsComponents)
            loadChecks_[std::string(T::kClassName)] = T::kLoadChecks;
        if constexpr (!std::is_same_v<decltype(&T::checkScene), void (Component::*)(SceneCheck&) const>)
            checkers_.emplace_back(T::kClassName);
    }
    // The classes with a checkScene of their own.
    const std::vector<std::string>& classesThatCheckTheirScene() const { return checkers_; }
    // What the class checks at load beyond its fields ("" when nothing).
    std::string_view loadChecks(std::string_view className) const {
        auto it = loadChecks_.find(className);
        return it == loadChecks_.end() ? std::string_view{} : it->second;
    }
    // A new component of that class with its default field values, or null for an unknown name.
    std::shared_ptr<Component> create(std::string_view className) const {
        auto it = factories_.find(className);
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
    std::map<std::string, std::string_view, std::less<>> loadChecks_;
    std::vector<std::string> checkers_;
};

} // namespace eng
