/*
 * Decides which materials and frameworks may be offered, from mission rewards and publication
 * periods. RequestUnusableMaterials gets the received reward ids and rebuilds one process-wide set
 * of locked rows. The CanUse methods and the unusable getters only read that set, so they answer
 * from the last finished request and treat nothing as locked before the first. The Within methods
 * ignore the set and compare master rows with the clock on each call. RequestUseableFrameworks
 * hands its result to the caller and stores nothing.
 */
#include "content/MaterialGating.h"

#include <algorithm>

#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/UserDataManager.h"
#include "core/ProcessState.h"
#include "core/QuorDateTime.h"

namespace Quor {

using namespace Model::Data;
using RewardType = MissionRewardData::RewardType;

namespace {

// The locked rows per material kind, as the last request left them. Frameworks have no list here,
// since their request filters them directly.
struct Lists {
    MaterialGating::List<SozaiBgData> bgs;
    MaterialGating::List<SozaiFrameData> frames;
    MaterialGating::List<SozaiIconData> icons;
    MaterialGating::List<SozaiIdolBgOffData> idolBgOffs;
    MaterialGating::List<SozaiIdolBgOnData> idolBgOns;
    MaterialGating::List<SozaiLogoData> logos;
    MaterialGating::List<SozaiShapeData> shapes;
    MaterialGating::List<SozaiSignData> signs;
};

// Creates the shared set on first use. Callers get a reference to the one static object, so what
// RequestUnusableMaterials writes is what the CanUse methods read.
Lists& Unusable() {
    static Lists lists;
    // Being static, this registers the reset once, however often the function is called. The reset
    // empties the lists but keeps the object, so references to it stay valid.
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { lists = Lists{}; });
    return lists;
}

// The received reward ids: the user data store's cache, its server answer, or an empty list when
// that failed (every reward-gated item then stays locked until the next request).
void WithReceivedRewardIds(std::function<void(const MaterialGating::Ids&)> then) {
    UserDataManager::Instance().RequestMissionRewardIds(std::move(then));
}

// The id of the first reward row naming the item, or none.
std::optional<std::int32_t> RewardOf(RewardType type, std::int32_t itemId) {
    // Both type and item id must match, because ids are only compared within a kind: a Frame
    // reward for item 7 does not gate background 7. A missing reward table gives none, which
    // callers take as not gated.
    if (auto rows = MasterDataManager::missionRewards())
        for (const auto& row : *rows)
            if (row->rewardType == static_cast<std::int32_t>(type) && row->itemId == itemId) return row->id;
    return std::nullopt;
}

// Collects the rows whose reward is not among the received ids. With rows 1, 2 and 3, reward 10
// naming row 2, reward 11 naming row 3 and only 10 received, the result is row 3: row 1 has no
// reward and row 2 is unlocked. A missing table gives an empty list.
template <class R>
MaterialGating::List<R> Locked(const MasterDataManager::Rows<R>& rows, RewardType type,
                               const MaterialGating::Ids& received) {
    MaterialGating::List<R> locked;
    if (rows)
        for (const auto& row : *rows) {
            auto reward = RewardOf(type, row->id);
            if (reward && std::find(received.begin(), received.end(), *reward) == received.end()) locked.push_back(row);
        }
    return locked;
}

template <class R>
bool Listed(const MaterialGating::List<R>& list, std::int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& row) { return row->id == id; });
}

// Tells whether the row with this id is in its period now. Both ends are inclusive, and a missing
// table or unknown id counts as outside.
template <class R>
bool Within(const MasterDataManager::Rows<R>& rows, std::int32_t id) {
    if (!rows) return false;
    for (const auto& row : *rows)
        if (row->id == id) {
            DateTime now = QuorDateTime::LocalNow();
            return row->startDatetime <= now && now <= row->endDatetime;
        }
    return false;
}

} // namespace

// The reverse of Locked: it returns the frameworks that may be used, in table order.
void MaterialGating::RequestUseableFrameworks(std::function<void(List<FrameworkData>)> resp) {
    WithReceivedRewardIds([resp](const Ids& received) {
        List<FrameworkData> kept;
        if (auto rows = MasterDataManager::frameworks())
            for (const auto& row : *rows) {
                auto reward = RewardOf(RewardType::Framework, row->id);
                // No reward means free for everyone; otherwise the reward id itself, not the
                // framework id, must be among the received ones.
                if (!reward || std::find(received.begin(), received.end(), *reward) != received.end())
                    kept.push_back(row);
            }
        if (resp) resp(std::move(kept));
    });
}

// Replaces all eight lists and only then calls resp, so a caller that reads the getters or CanUse
// methods inside resp sees the new state.
void MaterialGating::RequestUnusableMaterials(std::function<void()> resp) {
    WithReceivedRewardIds([resp](const Ids& received) {
        auto& lists = Unusable();
        lists.bgs = Locked(MasterDataManager::sozaiBgs(), RewardType::Background, received);
        lists.frames = Locked(MasterDataManager::sozaiFrames(), RewardType::Frame, received);
        lists.icons = Locked(MasterDataManager::sozaiIcons(), RewardType::Icon, received);
        lists.idolBgOffs = Locked(MasterDataManager::sozaiIdolBgOffs(), RewardType::IdolBgOff, received);
        lists.idolBgOns = Locked(MasterDataManager::sozaiIdolBgOns(), RewardType::IdolBgOn, received);
        lists.logos = Locked(MasterDataManager::sozaiLogos(), RewardType::IdolLogo, received);
        lists.shapes = Locked(MasterDataManager::sozaiShapes(), RewardType::Shape, received);
        lists.signs = Locked(MasterDataManager::sozaiSigns(), RewardType::IdolSign, received);
        if (resp) resp();
    });
}

// Looks for a lock, not for permission: a material absent from its list is usable, even if its id
// has no master row.
bool MaterialGating::CanUseCommonMaterial(const QuorCommonMaterialSaveData& material) {
    using T = QuorCommonMaterialSaveData::MaterialType;
    auto& lists = Unusable();
    switch (material.materialType()) {
    case T::SozaiShape: return !Listed(lists.shapes, material.materialId());
    case T::SozaiFrame: return !Listed(lists.frames, material.materialId());
    case T::SozaiBg: return !Listed(lists.bgs, material.materialId());
    case T::SozaiIcon: return !Listed(lists.icons, material.materialId());
    // User icons have no locked list, so they are always usable.
    case T::UserIcon: break;
    }
    return true;
}

bool MaterialGating::CanUseIdolMaterial(const QuorIdolMaterialSaveData& material) {
    using T = QuorIdolMaterialSaveData::MaterialType;
    auto& lists = Unusable();
    switch (material.materialType()) {
    case T::IdolBgOn: return !Listed(lists.idolBgOns, material.materialId());
    case T::IdolBgOff: return !Listed(lists.idolBgOffs, material.materialId());
    case T::IdolSign: return !Listed(lists.signs, material.materialId());
    case T::SozaiLogo: return !Listed(lists.logos, material.materialId());
    }
    // Also reached by a type value outside the enum, which is possible because stored records cast
    // the type from a plain number.
    return true;
}

// Unlike CanUseCommonMaterial, this defaults to false, so a material needs a master row in its
// period to pass.
bool MaterialGating::WithinCommonMaterial(const QuorCommonMaterialSaveData& material) {
    using T = QuorCommonMaterialSaveData::MaterialType;
    switch (material.materialType()) {
    case T::SozaiShape: return Within(MasterDataManager::sozaiShapes(), material.materialId());
    case T::SozaiFrame: return Within(MasterDataManager::sozaiFrames(), material.materialId());
    case T::SozaiBg: return Within(MasterDataManager::sozaiBgs(), material.materialId());
    case T::SozaiIcon: return Within(MasterDataManager::sozaiIcons(), material.materialId());
    // No period is looked up for user icons: they pass CanUseCommonMaterial but not this check.
    case T::UserIcon: break;
    }
    return false;
}

bool MaterialGating::WithinIdolMaterial(const QuorIdolMaterialSaveData& material) {
    using T = QuorIdolMaterialSaveData::MaterialType;
    switch (material.materialType()) {
    case T::IdolBgOn: return Within(MasterDataManager::sozaiIdolBgOns(), material.materialId());
    case T::IdolBgOff: return Within(MasterDataManager::sozaiIdolBgOffs(), material.materialId());
    case T::IdolSign: return Within(MasterDataManager::sozaiSigns(), material.materialId());
    case T::SozaiLogo: return Within(MasterDataManager::sozaiLogos(), material.materialId());
    }
    return false;
}

// Gives the face centre of an idol material without background, with z fixed at 0: a row with
// centerX 120 and centerY 80 gives (120, 80, 0).
bool MaterialGating::TryGetFaceCenterPosition(const std::string& idolMaterialKey, Engine::Vector3& pos) {
    // Set before any check, so every false return leaves the origin in pos and not the caller's
    // old value.
    pos = Engine::Vector3{0.0f, 0.0f, 0.0f};
    auto material = QuorIdolMaterial::Instance().GetIdolMaterialByKey(idolMaterialKey);
    if (!material || material->materialType() != QuorIdolMaterialSaveData::MaterialType::IdolBgOff) return false;
    if (auto rows = MasterDataManager::sozaiIdolBgOffs())
        for (const auto& row : *rows)
            if (row->id == material->materialId()) {
                // Only rows of the StandingChara type yield a position; for other types the centre
                // columns are not used.
                if (row->type != static_cast<std::int32_t>(SozaiIdolBgOffData::Type::StandingChara)) return false;
                pos = Engine::Vector3{static_cast<float>(row->centerX), static_cast<float>(row->centerY), 0.0f};
                return true;
            }
    return false;
}

// These getters return references into the shared set. A later request or reset changes the
// contents in place, so copy a list that must outlive either.
const MaterialGating::List<SozaiBgData>& MaterialGating::unusableSozaiBgs() { return Unusable().bgs; }
const MaterialGating::List<SozaiFrameData>& MaterialGating::unusableSozaiFrames() { return Unusable().frames; }
const MaterialGating::List<SozaiIconData>& MaterialGating::unusableSozaiIcons() { return Unusable().icons; }
const MaterialGating::List<SozaiIdolBgOffData>& MaterialGating::unusableSozaiIdolBgOffs() {
    return Unusable().idolBgOffs;
}
const MaterialGating::List<SozaiIdolBgOnData>& MaterialGating::unusableSozaiIdolBgOns() { return Unusable().idolBgOns; }
const MaterialGating::List<SozaiLogoData>& MaterialGating::unusableSozaiLogos() { return Unusable().logos; }
const MaterialGating::List<SozaiShapeData>& MaterialGating::unusableSozaiShapes() { return Unusable().shapes; }
const MaterialGating::List<SozaiSignData>& MaterialGating::unusableSozaiSigns() { return Unusable().signs; }

} // namespace Quor
