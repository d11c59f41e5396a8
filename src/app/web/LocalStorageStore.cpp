// localStorage access through small JavaScript shims; every call survives a throwing storage.
#include "app/web/LocalStorageStore.hpp"

#include <emscripten.h>

#include <climits>
#include <cstdlib>

// Unformatted: clang-format would split JavaScript's === and !==.
// clang-format off
// Returns 1 and writes the value, 0 when absent, -1 when storage is unavailable.
EM_JS(int, runner_storage_get, (const char* key, int* out), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = parseInt(v, 10);
        if (!isFinite(n) || String(n) !== v.trim()) return 0;
        HEAP32[out >> 2] = n;
        return 1;
    } catch (e) { return -1; }
});
// clang-format on

EM_JS(int, runner_storage_set, (const char* key, int value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), String(value));
        return 1;
    } catch (e) { return -1; }
});

EM_JS(void, runner_storage_warn, (), {
    if (window.runnerStorageWarning) window.runnerStorageWarning();
});

namespace app {

void LocalStorageStore::warnOnce() const {
    if (warned_) return;
    warned_ = true;
    runner_storage_warn();
}

int LocalStorageStore::getInt(std::string_view key, int defaultValue) const {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    std::string k = prefix_ + std::string(key);
    int v = 0;
    int r = runner_storage_get(k.c_str(), &v);
    if (r < 0) warnOnce();
    return r == 1 ? v : defaultValue;
}

void LocalStorageStore::setInt(std::string_view key, int value) {
    memory_[std::string(key)] = value;
    std::string k = prefix_ + std::string(key);
    if (runner_storage_set(k.c_str(), value) < 0) warnOnce();
}

bool LocalStorageStore::hasKey(std::string_view key) const {
    if (memory_.count(key)) return true;
    int v;
    return runner_storage_get((prefix_ + std::string(key)).c_str(), &v) == 1;
}

} // namespace app
