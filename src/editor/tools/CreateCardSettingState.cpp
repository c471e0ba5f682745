/*
 * Fills in missing choices the first time they are read, keeps them, and writes them into the
 * layout of one held card. SetFramework and SaveNameCard bring a card in. SaveNameCard then runs
 * the layout steps, which pull idol, illustration and profile through the lazy getters, so a card
 * can be prepared before the user has picked anything. A downloaded design takes its own profile
 * path, where texts are matched to their icons before the user's accounts replace them. Reset
 * drops it all for the next flow.
 */
#include "editor/tools/CreateCardSettingState.h"

#include <algorithm>
#include <span>

#include "content/MasterDataManager.h"
#include "content/QuorFrameworkMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/TextDefines.h"

namespace Quor {

using Model::Data::DetailProfileType;
using Model::Data::MasterDataManager;
using Model::Data::QuorIdolMaterialType;

namespace {

// A missing profile or list gives an empty result, so callers need no check. Otherwise the result
// is built from the list's pointer and length, so the profile has to stay alive while it is in
// use.
Model::Data::NameCardSerializeData::Accounts AccountsOf(const Model::Data::ProfileInfoData* profile) {
    if (!profile || !profile->sns) return {};
    return {profile->sns->data(), profile->sns->size()};
}

} // namespace

// Any negative id counts as not chosen. Without a default idol the result stays negative and the
// next read looks again.
std::int32_t CreateCardSettingState::selectingIdolId() {
    if (_selectingIdolId < 0)
        if (auto idol = MasterDataManager::GetDefaultIdolData()) _selectingIdolId = idol->id;
    return _selectingIdolId;
}

// Only the front of the list changes: {5, 9} with 7 becomes {7, 9}. The kept illustration key is
// not touched; a caller that wants it chosen afresh sets it to "".
void CreateCardSettingState::selectingIdolId(std::int32_t value) {
    _selectingIdolId = value;
    auto& ids = profile()->idolIds;
    if (!ids) ids = Model::Data::IntList::Empty();
    // An empty idol list takes the id at the front.
    if (ids->empty())
        ids->insert(ids->begin(), value);
    else
        ids->front() = value;
}

std::string CreateCardSettingState::selectingIdolMaterial() {
    // Asking for the id first also settles the default idol. An empty result is not remembered as
    // an answer, so the next read searches again.
    if (_selectingIdolMaterial.empty() && selectingIdolId() >= 0) _selectingIdolMaterial = GetIdolMaterial();
    return _selectingIdolMaterial;
}

std::shared_ptr<CreateCardSettingState::ProfileInfoData> CreateCardSettingState::profile() {
    if (!_profile) _profile = ProfileInfoData::GetDefault();
    return _profile;
}

std::shared_ptr<CreateCardSettingState::Accounts> CreateCardSettingState::unselectedOpProfiles() {
    if (!_unselectedOpProfiles) _unselectedOpProfiles = std::make_shared<Accounts>();
    return _unselectedOpProfiles;
}

// The registry's key order decides which illustration is first. A key counts only if its record is
// meant for automatic design and its material id belongs to the selected idol.
std::string CreateCardSettingState::GetIdolMaterial() {
    const std::int32_t idolId = selectingIdolId();
    auto& registry = QuorIdolMaterial::Instance();
    const auto bgOns = MasterDataManager::sozaiIdolBgOns();
    const auto bgOffs = MasterDataManager::sozaiIdolBgOffs();
    // Both the material id and the idol must match within one row; a table that is not there has
    // no match.
    const auto hasRow = [idolId](const auto& rows, std::int32_t id) {
        return rows && std::any_of(rows->begin(), rows->end(),
                                   [&](const auto& row) { return row && row->id == id && row->idolId == idolId; });
    };
    for (const auto& key : registry.materialKeyList()) {
        auto record = registry.GetIdolMaterialByKey(key);
        if (!record || !record->IsAutoDesignUsage()) continue;
        const std::int32_t id = record->materialId();
        switch (record->materialType()) {
        // Each kind is looked up in its own table, so an id found only in the other table does not
        // count.
        case QuorIdolMaterialType::IdolBgOn:
            if (hasRow(bgOns, id)) return key;
            break;
        case QuorIdolMaterialType::IdolBgOff:
            if (hasRow(bgOffs, id)) return key;
            break;
        default: break;
        }
    }
    return "";
}

std::string CreateCardSettingState::GetSelectIdolName() {
    const std::int32_t idolId = selectingIdolId();
    if (auto rows = MasterDataManager::StoredIdolRows())
        for (const auto& row : *rows)
            if (row && row->id == idolId) return row->idolNameFull.value_or("");
    return "";
}

// The comment is settled before the save, which writes the profile into the layout, and the
// current framework changes last because the comment test needs the previous one. If framework A
// brought "Hi" and B has "Yo", "Hi" becomes "Yo"; a typed "Mine" stays.
void CreateCardSettingState::SetFramework(const std::shared_ptr<NameCardData>& framework) {
    if (!framework) return;
    if (IsUseFrameworkComment())
        profile()->comment = framework->profile ? framework->profile->comment.value_or("") : std::string();
    SaveNameCard(std::make_shared<NameCardData>(framework.get()));
    _currentFramework = framework;
}

// True while the profile's comment is blank or still equals the current framework's, meaning the
// user's own words would not be lost by replacing it.
bool CreateCardSettingState::IsUseFrameworkComment() {
    const std::string comment = profile()->comment.value_or("");
    if (comment.empty()) return true;
    if (!_currentFramework || !_currentFramework->profile) return false;
    return _currentFramework->profile->comment.value_or("") == comment;
}

// The first card decides orientation and sides: 910 by 550 is landscape, equal sides are not.
// Later cards are bent to the settings already held. Passing the held card itself just applies the
// choices again.
void CreateCardSettingState::SaveNameCard(const std::shared_ptr<NameCardData>& saveData) {
    if (!saveData) return;
    if (!_nameCardData) {
        _nameCardData = saveData;
        landscape = saveData->width() > saveData->height();
        bothSides = saveData->hasBothSides();
    } else if (_nameCardData != saveData) {
        // The layout itself, not a copy: the pages hold the same record.
        _nameCardData->nameCardSerializeData = saveData->nameCardSerializeData;
        _nameCardData->uniqueData = saveData->uniqueData;
    }
    auto layout = _nameCardData->nameCardSerializeData;
    if (!layout) return;
    layout->ApplyIdolData(selectingIdolMaterial(), _changeIllustTargetRefKey);
    layout->ApplyDirectionSetting(landscape);
    layout->ApplySideSetting(bothSides);
    if (!downloadDesignProfile)
        layout->ApplyProfileData(GetSelectProfile().get());
    else
        ApplyDownloadDesignProfile(*layout);
}

void CreateCardSettingState::ApplyDownloadDesignProfile(NameCardSerializeData& layout) {
    // The pairs must be found before ApplyProfileData below writes the user's accounts over the
    // texts the design's own profile is matched against.
    if (!_downloadOpProfileTextIconPair) {
        const auto pairs = layout.FindOptionProfileTextIconPairRefkeys(AccountsOf(downloadDesignProfile.get()));
        // In the order the texts stand: side A's records, then side B's.
        _downloadOpProfileTextIconPair = std::make_shared<std::vector<std::pair<std::int64_t, std::int64_t>>>();
        for (auto* side : {&layout.sideAObjectsData(), &layout.sideBObjectsData()})
            for (const auto& record : *side) {
                if (!record) continue;
                const auto found = pairs.find(record->GetLongValue("object_ref_key", 0));
                if (found == pairs.end()) continue;
                const bool listed =
                    std::any_of(_downloadOpProfileTextIconPair->begin(), _downloadOpProfileTextIconPair->end(),
                                [&](const auto& pair) { return pair.first == found->first; });
                if (!listed) _downloadOpProfileTextIconPair->push_back(*found);
            }
    }
    auto selected = GetSelectProfile()->CreateProfleAndReplaceDefaultOptionProfileIfNeed(downloadDesignProfile);
    layout.ApplyProfileData(selected.get());
    // Kinds are looked up among all of the user's accounts, switched-off ones included, not just
    // the selected ones.
    const auto fullProfile = profile();
    for (const auto& [textKey, iconKey] : *_downloadOpProfileTextIconPair) {
        if (iconKey <= 0) continue;
        std::string text;
        DetailProfileType kind = layout.GetOptionProfileTextType(textKey, AccountsOf(fullProfile.get()), text);
        if (kind == DetailProfileType::None) {
            if (text == TextDefines::DesignGallery::DefaultTwitterText()) {
                kind = DetailProfileType::Twitter;
            } else if (text == TextDefines::DesignGallery::DefaultGameIdText()) {
                if (!selected->sns) continue;
                auto& entries = *selected->sns;
                // Several texts can show the same placeholder, so each one uses up an entry. With
                // two such entries of kinds A and B, the first text takes A and the second B. The
                // entry is erased before its kind is checked, so one without a kind is used up
                // too.
                auto placeholder = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
                    return entry && entry->account.value_or("") == text;
                });
                if (placeholder == entries.end()) continue;
                kind = (*placeholder)->detailProfileType();
                // Later placeholders take the kinds of the later placeholder entries.
                entries.erase(placeholder);
                if (kind == DetailProfileType::None) continue;
            } else {
                continue;
            }
        }
        layout.ReplaceOptionProfileIcon(iconKey, kind);
    }
}

void CreateCardSettingState::UpdateNameCard(std::shared_ptr<NameCardSerializeData> data) {
    if (_nameCardData) _nameCardData->nameCardSerializeData = std::move(data);
}

// With nothing switched off this is the held profile itself, so writing to the result changes the
// state.
std::shared_ptr<CreateCardSettingState::ProfileInfoData> CreateCardSettingState::GetSelectProfile() {
    auto current = profile();
    const auto off = unselectedOpProfiles();
    if (off->empty() || !current->sns || current->sns->empty()) return current;
    auto clone = current->Clone();
    auto kept = Model::Data::RecordList<SnsAccountData>::Empty();
    for (const auto& entry : *current->sns) {
        // By kind only: switching off one entry of a kind drops every entry of that kind.
        const bool switchedOff = std::any_of(off->begin(), off->end(),
                                             [&](const auto& o) { return o && entry && o->typeId == entry->typeId; });
        if (!switchedOff) kept->push_back(entry);
    }
    // The clone gets a new list instead of having entries erased, which leaves the held profile's
    // accounts as they were.
    clone->sns = kept;
    return clone;
}

std::shared_ptr<Model::Data::QuorFrameworkMaterialSaveData> CreateCardSettingState::GetDefaultFramework() const {
    const auto rows = MasterDataManager::normalFrameworks();
    if (!rows || rows->empty() || !rows->front()) return nullptr;
    return QuorFrameworkMaterial::Instance().GetFrameworkMaterialByFileName(rows->front()->GetTemplateFileName());
}

// With the card gone, the next SaveNameCard takes its card in as a first one. The text and icon
// pairs must go too, as their keys belong to the old design's layout.
void CreateCardSettingState::Reset() {
    _selectingIdolId = -1;
    _selectingIdolMaterial.clear();
    _profile.reset();
    _unselectedOpProfiles.reset();
    _currentFramework.reset();
    _nameCardData.reset();
    useProfileIndex = 0;
    tutorialSelectedIndex = 0;
    _changeIllustTargetRefKey = 0;
    downloadDesignProfile.reset();
    _downloadOpProfileTextIconPair.reset();
}

} // namespace Quor
