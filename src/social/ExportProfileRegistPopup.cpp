#include "social/ExportProfileRegistPopup.h"

#include "api/records/ProfileRecords.h"
#include "ui/QuorSceneManager.h"

#include <utility>

void ExportProfileRegistPopup::Open(std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData> registerData,
                                    std::function<void()> onComplete, bool closable) {
    auto param = std::make_shared<SceneParam>();
    param->createNameCardProfile = std::move(registerData);
    param->onComplete = std::move(onComplete);
    param->closable = closable;
    sceneManager().OpenPopup<ExportProfileRegistPopup>(param);
}

void ExportProfileRegistPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PlaceholderPopup::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (_param) _closeable = _param->closable;
}

std::string ExportProfileRegistPopup::DescribeParameter(const SceneParamPtr& sceneParam) const {
    const auto* param = dynamic_cast<const SceneParam*>(sceneParam.get());
    if (!param || !param->createNameCardProfile) return "";
    const auto& record = *param->createNameCardProfile;
    std::string producer = record.profile ? record.profile->producerName.value_or("") : std::string();
    return "card: " + record.name.value_or("") + "\nproducer: " + producer;
}

void ExportProfileRegistPopup::Close() {
    PlaceholderPopup::Close();
    // Taken first: a second close must not run it again.
    auto onComplete = _param ? std::exchange(_param->onComplete, nullptr) : nullptr;
    if (onComplete) onComplete();
}
