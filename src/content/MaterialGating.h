#pragma once
// Which materials the material picker may offer: the mission-reward gate (a material named by a
// mission reward stays locked until the user received it, as the user data store reports) and
// each row's publication period on the server-synchronised clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "api/records/CommonMaterialRecords.h"
#include "api/records/FrameworkRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "core/DateTime.h"
#include "engine/scene/Math.h"

namespace Quor::Model::Data {
class QuorCommonMaterialSaveData;
class QuorIdolMaterialSaveData;
} // namespace Quor::Model::Data

namespace Quor {

class MaterialGating {
public:
    using Ids = std::vector<std::int32_t>;
    template <class R>
    using List = std::vector<std::shared_ptr<R>>;

    static void RequestUseableFrameworks(std::function<void(List<Model::Data::FrameworkData>)> resp);
    static void RequestUnusableMaterials(std::function<void()> resp);
    static bool CanUseCommonMaterial(const Model::Data::QuorCommonMaterialSaveData& material);
    static bool CanUseIdolMaterial(const Model::Data::QuorIdolMaterialSaveData& material);
    static bool WithinCommonMaterial(const Model::Data::QuorCommonMaterialSaveData& material);
    static bool WithinIdolMaterial(const Model::Data::QuorIdolMaterialSaveData& material);
    static bool TryGetFaceCenterPosition(const std::string& idolMaterialKey, Engine::Vector3& pos);

    static const List<Model::Data::SozaiBgData>& unusableSozaiBgs();
    static const List<Model::Data::SozaiFrameData>& unusableSozaiFrames();
    static const List<Model::Data::SozaiIconData>& unusableSozaiIcons();
    static const List<Model::Data::SozaiIdolBgOffData>& unusableSozaiIdolBgOffs();
    static const List<Model::Data::SozaiIdolBgOnData>& unusableSozaiIdolBgOns();
    static const List<Model::Data::SozaiLogoData>& unusableSozaiLogos();
    static const List<Model::Data::SozaiShapeData>& unusableSozaiShapes();
    static const List<Model::Data::SozaiSignData>& unusableSozaiSigns();
};

} // namespace Quor
