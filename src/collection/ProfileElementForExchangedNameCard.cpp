#include "collection/ProfileElementForExchangedNameCard.h"

#include "api/services/MissionFulfillService.h"
#include "collection/CollectionHooks.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CopyButton.h"
#include "ui/ScreenTemplates.h"
#include "ui/TextInputObject.h"

namespace Quor {

namespace {
constexpr std::int32_t TwitterKind = 1;
}

ProfileElementForExchangedNameCard& ProfileElementForExchangedNameCard::Build(Engine::Node& parent,
                                                                             const std::string& name) {
    auto& row = BuildRow<ProfileElementForExchangedNameCard>(parent, name);
    row.twitterBtn.Reset(
        &ScreenTemplates::Button(row.node(), "TwitterButton", "Twitter", ScreenTemplates::Positive, 440, 0, 120, 60));
    Engine::UiBuilder copy = Engine::UiBuilder(row.node()).Child("CopyButton");
    copy.Pos(440, 0).Size(120, 60);
    ScreenTemplates::Fill(copy.node(), ScreenTemplates::Negative);
    ScreenTemplates::Label(copy.node(), "Label", "コピー", 26, ScreenTemplates::PanelFace);
    copy.node().AddComponent<Engine::Button>();
    auto& copyButton = copy.Add<CopyButton>();
    if (!row.textInputContents.empty())
        if (auto* field = row.textInputContents.front().get()) copyButton.copyDistination = field->_text;
    row.copyButton.Reset(&copyButton);
    return row;
}

void ProfileElementForExchangedNameCard::Setup(const Param& param) {
    // Not the base set-up: the row is read-only whatever the form says.
    _optionalType = param.optionalType;
    if (auto* title = _title.get()) title->text(param.title);
    if (!textInputContents.empty())
        if (auto* field = textInputContents.front().get()) {
            field->text(param.textContents.empty() ? std::string() : param.textContents.front());
            field->SetEditButtonActive(false);
        }
    const bool twitter = param.optionalType == TwitterKind;
    if (auto* button = twitterBtn.get()) {
        Engine::Handle<ProfileElementForExchangedNameCard> self(this);
        button->SetOnClick([self] {
            if (auto* row = self.get()) row->OnClickTwitterBtn();
        });
        button->node().SetActive(twitter);
        // Other players' texts: only a real screen name opens anything.
        button->SetButtonEnable(!text().empty() && CollectionHooks::hooks().isTwitterScreenName(text()));
    }
    if (auto* copy = copyButton.get()) copy->node().SetActive(!twitter);
}

void ProfileElementForExchangedNameCard::OnClickTwitterBtn() {
    Services::MissionFulfillService::RequestMissionFulfill_OtherTwitterAccess();
    CollectionHooks::hooks().openTwitter(text());
}

void ProfileElementForExchangedNameCard::VisitReferences(Engine::ReferenceVisitor& v) {
    ProfileElementForOption::VisitReferences(v);
    v(twitterBtn);
    v(copyButton);
}

} // namespace Quor
