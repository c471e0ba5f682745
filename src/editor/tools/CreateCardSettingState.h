#pragma once
// CreateCardSettingState: what the user has chosen so far between picking a canvas slot for a new
// design and the editor (idol and illustration, orientation, sides, profile, framework), and the
// card being prepared. Every page of the set-up flow shows and changes the same NameCardData the
// state holds; SaveNameCard applies every choice to that card's layout again. Emptied by the
// create-mode page when it opens, by back from the set-up page and after the editor opened.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "card/records/NameCardData.h"
#include "core/NonMonoSingleton.h"

namespace Quor::Model::Data {
class QuorFrameworkMaterialSaveData;
}

namespace Quor {

class CreateCardSettingState : public Core::NonMonoSingleton<CreateCardSettingState> {
public:
    using NameCardData = Model::Data::NameCardData;
    using NameCardSerializeData = Model::Data::NameCardSerializeData;
    using ProfileInfoData = Model::Data::ProfileInfoData;
    using SnsAccountData = Model::Data::SnsAccountData;
    using Accounts = std::vector<std::shared_ptr<SnsAccountData>>;

    // Below 0 at first: reading it then takes the default idol (the first of the sorted idol
    // list) and keeps it. Setting it also makes it the profile's first idol.
    std::int32_t selectingIdolId();
    void selectingIdolId(std::int32_t value);
    // Empty at first: reading it then takes the idol's first illustration usable for automatic
    // design (GetIdolMaterial) and keeps it.
    std::string selectingIdolMaterial();
    void selectingIdolMaterial(std::string value) { _selectingIdolMaterial = std::move(value); }
    // The default profile when there is none.
    std::shared_ptr<ProfileInfoData> profile();
    void profile(std::shared_ptr<ProfileInfoData> value) { _profile = std::move(value); }
    // The account entries switched off on the profile input page.
    std::shared_ptr<Accounts> unselectedOpProfiles();
    void unselectedOpProfiles(std::shared_ptr<Accounts> value) { _unselectedOpProfiles = std::move(value); }
    const std::shared_ptr<NameCardData>& nameCardData() const { return _nameCardData; }
    void nameCardData(std::shared_ptr<NameCardData> value) { _nameCardData = std::move(value); }
    std::int64_t changeIllustTargetRefKey() const { return _changeIllustTargetRefKey; }
    void changeIllustTargetRefKey(std::int64_t value) { _changeIllustTargetRefKey = value; }
    const std::shared_ptr<NameCardData>& currentFramework() const { return _currentFramework; }

    bool landscape = true;
    bool bothSides = false;
    int useProfileIndex = 0;
    int tutorialSelectedIndex = 0;
    // A downloaded gallery design's own profile, with the account kinds its option texts show.
    std::shared_ptr<ProfileInfoData> downloadDesignProfile;

    // The first illustration key of the selected idol usable for automatic design; "" when none.
    std::string GetIdolMaterial();
    std::string GetSelectIdolName();
    // The framework card goes in as a copy; the original is kept as the current framework.
    void SetFramework(const std::shared_ptr<NameCardData>& framework);
    bool IsUseFrameworkComment();
    // Takes the card in (the first time) or its layout and pictures (later), then applies idol,
    // orientation, sides and profile to the held card's layout, in that order.
    void SaveNameCard(const std::shared_ptr<NameCardData>& saveData);
    // The held card's layout becomes data; nothing is applied.
    void UpdateNameCard(std::shared_ptr<NameCardSerializeData> data);
    // The profile without the switched-off account kinds (a clone), or the profile itself.
    std::shared_ptr<ProfileInfoData> GetSelectProfile();
    std::shared_ptr<Model::Data::QuorFrameworkMaterialSaveData> GetDefaultFramework() const;
    // Empties the flow; landscape and bothSides stay (the next SaveNameCard sets them).
    void Reset();

private:
    void ApplyDownloadDesignProfile(NameCardSerializeData& layout);

    std::int32_t _selectingIdolId = -1;
    std::string _selectingIdolMaterial;
    std::shared_ptr<ProfileInfoData> _profile;
    std::shared_ptr<Accounts> _unselectedOpProfiles;
    std::shared_ptr<NameCardData> _currentFramework;
    std::shared_ptr<NameCardData> _nameCardData;
    std::int64_t _changeIllustTargetRefKey = 0;
    // Option text ref key to its icon's ref key, in the order the texts stand (side A, then B);
    // computed once per flow, on the texts as the design brought them.
    std::shared_ptr<std::vector<std::pair<std::int64_t, std::int64_t>>> _downloadOpProfileTextIconPair;
};

} // namespace Quor
