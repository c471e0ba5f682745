#include "exchange/ExchangeChangePopup.h"

#include "api/records/AccountRecords.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "ui/ScreenTemplates.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"

void ExchangeChangePopup::BuildTemplate(Engine::Node& root) {
    Build<ExchangeChangePopup>(root);
    // The placeholder panel has only its close button; this one confirms.
    auto& popup = *root.GetComponent<ExchangeChangePopup>();
    CommonPopup* panel = popup.popupPanel();
    Engine::Node& face = panel->node();
    CommonButton& ok = ScreenTemplates::Button(face, "OkButton", TextDefines::Common::ok(), ScreenTemplates::Positive,
                                               200, -230, 320, 100);
    panel->_ok.Reset(&ok);
}

void ExchangeChangePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PlaceholderPopup::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (CommonPopup* panel = popupPanel())
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
}

std::string ExchangeChangePopup::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return "";
    auto name = [](const auto& card) { return card ? card->name.value_or("") : std::string(); };
    return name(param->beforeExchangeCardData) + " → " + name(param->afterExchangeCardData);
}

void ExchangeChangePopup::OnClickOk() {
    if (_sending) return;
    _sending = true;
    auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
    if (_param && _param->afterExchangeCardData) update->exchangeCardId = _param->afterExchangeCardData->id;
    auto param = _param;
    Engine::Handle<ExchangeChangePopup> self(this);
    Quor::Model::Data::UserDataManager::UpdateUserInfo(update, [self, param](bool) {
        if (auto* popup = self.get()) popup->Close();
        if (param && param->onChangedCard) param->onChangedCard();
    });
}
