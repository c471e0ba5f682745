/*
 * Keeps extents in a list ordered by recency, with a hash index from key to list node, so that
 * lookup, promotion and eviction need no search through the list. Both containers must change
 * together.
 */
#include "engine/text/TextLayoutCache.h"

namespace Engine {

namespace {

struct CacheState {
    // Most recent first.
    std::list<std::pair<std::string, TextLayoutCache::Extents>> order;
    std::unordered_map<std::string, decltype(order)::iterator> index;
    bool enabled = true;
};

CacheState& S() {
    static CacheState store;
    return store;
}

} // namespace

const TextLayoutCache::Extents* TextLayoutCache::Find(const std::string& key) {
    CacheState& s = S();
    if (!s.enabled) return nullptr;
    const auto it = s.index.find(key);
    if (it == s.index.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterators in the index stay valid. The
    // returned pointer holds until its entry is evicted or the cache is cleared.
    s.order.splice(s.order.begin(), s.order, it->second);
    return &it->second->second;
}

void TextLayoutCache::Store(const std::string& key, Extents extents) {
    auto& s = S();
    if (!s.enabled) return;
    if (const auto it = s.index.find(key); it != s.index.end()) {
        it->second->second = extents;
        s.order.splice(s.order.begin(), s.order, it->second);
        return;
    }
    s.order.emplace_front(key, extents);
    s.index.emplace(key, s.order.begin());
    if (s.order.size() > kCapacity) {
        // The index entry goes first, because its key is read from the node that pop_back
        // destroys.
        s.index.erase(s.order.back().first);
        s.order.pop_back();
    }
}

void TextLayoutCache::Clear() {
    S().order.clear();
    S().index.clear();
}

std::size_t TextLayoutCache::size() { return S().order.size(); }

void TextLayoutCache::enabled(bool on) {
    S().enabled = on;
    if (!on) Clear();
}

bool TextLayoutCache::enabled() { return S().enabled; }

} // namespace Engine
