#include "collection/DesignGalleryProfileElementForOption.h"

#include <algorithm>
#include <cctype>

#include "collection/CollectionHooks.h"
#include "ui/ScreenTemplates.h"
#include "ui/TextInputObject.h"

namespace Quor {

DesignGalleryProfileElementForOption& DesignGalleryProfileElementForOption::Build(Engine::Node& parent,
                                                                                 const std::string& name) {
    auto& row = BuildRow<DesignGalleryProfileElementForOption>(parent, name);
    row._openTwitterButton.Reset(&ScreenTemplates::Button(row.node(), "OpenTwitterButton", "Twitter",
                                                          ScreenTemplates::Positive, 440, 0, 120, 60));
    return row;
}

bool DesignGalleryProfileElementForOption::haveAuth() const {
    const std::string account = text();
    return std::any_of(account.begin(), account.end(), [](unsigned char c) { return !std::isspace(c); });
}

void DesignGalleryProfileElementForOption::Setup(const Param& param) {
    ProfileElementForOption::Setup(param);
    CommonButton* button = _openTwitterButton.get();
    if (!button) return;
    const bool twitter = param.optionalType == TwitterKind;
    button->node().SetActive(twitter);
    if (!twitter) return;
    Engine::Handle<DesignGalleryProfileElementForOption> self(this);
    button->SetOnClick([self] {
        if (auto* row = self.get()) row->OnClickOpenTwitter();
    });
    button->SetButtonEnable(haveAuth());
}

void DesignGalleryProfileElementForOption::OnClickOpenTwitter() {
    // The publisher's text: the Twitter client checks it is a screen name before opening anything.
    CollectionHooks::hooks().openTwitter(text());
}

void DesignGalleryProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    ProfileElementForOption::VisitReferences(v);
    v(_openTwitterButton);
}

} // namespace Quor
