/*
 * Extends the option row with a Twitter button and a copy button for received cards. BuildTemplate
 * adds both to the base row, and Setup lets the base fill the texts before it picks the button to
 * show from the row's kind. A tap on the Twitter button reports the mission and then opens the
 * account named by the first input.
 */
#include "collection/ProfileElementForExchangedNameCard.h"

#include "api/services/MissionFulfillService.h"
#include "collection/CollectionHooks.h"
#include "collection/TextInputObject_ForProfile.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

ProfileElementForExchangedNameCard& ProfileElementForExchangedNameCard::BuildTemplate(Engine::Node& node) {
    auto& row = ProfileElementForOption::BuildTemplate<ProfileElementForExchangedNameCard>(node);
    CommonButton& twitter =
        ScreenTemplates::Button(row.node(), "TwitterButton", "Twitter", ScreenTemplates::Positive, 440, 0, 120, 60);
    // The copy button's size of text: "Twitter" on one line.
    if (auto* label = twitter.node().GetComponentInChildren<Engine::TextLabel>(true)) label->fontSize(26);
    row.twitterBtn.Reset(&twitter);
    Engine::UiBuilder copy = Engine::UiBuilder(row.node()).Child("CopyButton");
    copy.Pos(440, 0).Size(120, 60);
    ScreenTemplates::Fill(copy.node(), ScreenTemplates::Negative);
    ScreenTemplates::Label(copy.node(), "Label", "コピー", 26, ScreenTemplates::PanelFace);
    copy.node().AddComponent<Engine::Button>();
    auto& copyButton = copy.Add<CopyButton>();
    // The button copies what the first input's label shows; a row without inputs leaves it with no
    // source.
    if (!row._textInputContents.empty())
        if (auto* field = row._textInputContents.front().get()) copyButton.copyDistination = field->_text;
    row.copyButton.Reset(&copyButton);
    return row;
}

void ProfileElementForExchangedNameCard::Setup(const Param& param) {
    // Read-only whatever the form says.
    Param readOnly = param;
    readOnly.editable = false;
    // Has to come first: firstText below reads the input that this call fills.
    ProfileElementForOption::Setup(readOnly);
    const std::string text = firstText();
    const bool twitter = param.optionalType == Model::Data::DetailProfileType::Twitter;
    if (auto* button = twitterBtn.get()) {
        Engine::Handle<ProfileElementForExchangedNameCard> self(this);
        button->SetOnClick([self] {
            if (auto* row = self.get()) row->OnClickTwitterBtn();
        });
        // Both buttons lie at the same place, 440, 0 with a size of 120x60, so the Twitter flag
        // shows one and hides the other.
        button->node().SetActive(twitter);
        // Other players' texts: only a real screen name opens anything.
        button->SetButtonEnable(!text.empty() && CollectionHooks::hooks().isTwitterScreenName(text));
    }
    if (auto* copy = copyButton.get()) copy->node().SetActive(!twitter);
}

void ProfileElementForExchangedNameCard::OnClickTwitterBtn() {
    Services::MissionFulfillService::RequestMissionFulfill_OtherTwitterAccess();
    // Reads the text at the time of the tap, so a row set up again for another entry opens that
    // entry.
    CollectionHooks::hooks().openTwitter(firstText());
}

void ProfileElementForExchangedNameCard::VisitReferences(Engine::ReferenceVisitor& v) {
    ProfileElementForOption::VisitReferences(v);
    v(twitterBtn);
    v(copyButton);
}

} // namespace Quor
