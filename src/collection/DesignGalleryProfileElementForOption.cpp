/*
 * Adds a Twitter button to a profile row. Build lays out the row and its button, Setup decides for
 * each Param whether the button shows and can be pressed, and a press hands the row's text to the
 * openTwitter hook.
 */
#include "collection/DesignGalleryProfileElementForOption.h"

#include "collection/CollectionHooks.h"
#include "engine/scene/Node.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

DesignGalleryProfileElementForOption& DesignGalleryProfileElementForOption::Build(Engine::Node& parent,
                                                                                  const std::string& name) {
    Engine::Node& node = Engine::Node::Create(name, &parent);
    auto& row = BuildTemplate<DesignGalleryProfileElementForOption>(node, 1, true);
    row._openTwitterButton.Reset(
        &ScreenTemplates::Button(node, "OpenTwitterButton", "Twitter", ScreenTemplates::Positive, 440, 0, 120, 60));
    node.SetActive(false);
    return row;
}

void DesignGalleryProfileElementForOption::Setup(const Param& param) {
    ProfileElementForOption::Setup(param);
    CommonButton* button = _openTwitterButton.get();
    if (!button) return;
    const bool twitter = param.optionalType == Model::Data::DetailProfileType::Twitter;
    // Set both ways, so a row that is set up again for another account type loses the button.
    button->node().SetActive(twitter);
    if (!twitter) return;
    Engine::Handle<DesignGalleryProfileElementForOption> self(this);
    // The click holds a handle, not a raw pointer, and does nothing once the row is gone.
    button->SetOnClick([self] {
        if (auto* row = self.get()) row->OnClickOpenTwitter();
    });
    button->SetButtonEnable(haveAuth());
}

void DesignGalleryProfileElementForOption::OnClickOpenTwitter() {
    // The publisher's text: the Twitter client checks it is a screen name before opening anything.
    CollectionHooks::hooks().openTwitter(firstText());
}

void DesignGalleryProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    ProfileElementForOption::VisitReferences(v);
    v(_openTwitterButton);
}

} // namespace Quor
