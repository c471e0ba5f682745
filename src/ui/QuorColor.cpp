/*
 * Builds the palette on first use and keeps it in one static slot. instance() starts from the
 * defaults of the colour structs and overwrites just the entries that Group and Read find
 * well-formed in the JSON. A reference from instance() is valid until Unload empties the slot; the
 * next call builds a new object.
 */
#include "ui/QuorColor.h"

#include "engine/scene/Assets.h"

#include <nlohmann/json.hpp>

namespace Quor {

namespace {

// [r, g, b, a] floats 0..1; anything else keeps the built-in colour.
void Read(const nlohmann::json& group, const char* key, Engine::Color& out) {
    if (!group.is_object()) return;
    auto it = group.find(key);
    // [1, 0, 0] has three entries and is skipped; [1, 0, 0, 1] passes, since whole numbers count
    // as numbers too.
    if (it == group.end() || !it->is_array() || it->size() != 4) return;
    for (const auto& v : *it)
        if (!v.is_number()) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

const nlohmann::json& Group(const nlohmann::json& root, const char* key) {
    // A null value to refer to when the group is absent; Read turns it away because it is no
    // object.
    static const nlohmann::json none;
    if (!root.is_object()) return none;
    auto it = root.find(key);
    return it == root.end() ? none : *it;
}

} // namespace

std::unique_ptr<QuorColor>& QuorColor::Slot() {
    static std::unique_ptr<QuorColor> slot;
    return slot;
}

const QuorColor& QuorColor::instance() {
    auto& slot = Slot();
    if (slot) return *slot;
    slot = std::make_unique<QuorColor>();
    const nlohmann::json root = Engine::Assets::LoadJson(RESOURCE_PATH);
    // The group references point into root, so root has to live until the last Read.
    const auto& c = Group(root, "common");
    Read(c, "pink", slot->_common.pink);
    Read(c, "blue", slot->_common.blue);
    Read(c, "uninteractive", slot->_common.uninteractive);
    Read(c, "gray", slot->_common.gray);
    Read(c, "whitishGrey", slot->_common.whitishGrey);
    Read(c, "likeIconGray", slot->_common.likeIconGray);
    Read(c, "likeIconPink", slot->_common.likeIconPink);
    const auto& k = Group(root, "checkmark");
    Read(k, "OK", slot->_checkmark.OK);
    Read(k, "NG", slot->_checkmark.NG);
    const auto& d = Group(root, "dragDrop");
    Read(d, "dropAble", slot->_dragDrop.dropAble);
    Read(d, "unDropAble", slot->_dragDrop.unDropAble);
    const auto& s = Group(root, "shield");
    Read(s, "alphaBlack", slot->_shield.alphaBlack);
    Read(s, "clear", slot->_shield.clear);
    return *slot;
}

void QuorColor::Unload() { Slot().reset(); }

} // namespace Quor
