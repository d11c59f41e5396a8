// A listing of every registered component class with its fields (name, kind, default), in
// declaration order: what a level designer can write in a scene file.
#pragma once
#include <string>

#include "platform/ComponentRegistry.hpp"

namespace eng {

// Markdown, one section per class in name order.
std::string listComponents(const ComponentRegistry& registry);

} // namespace eng
