#pragma once
// ProfileElementForExchangedNameCard: the read-only account row of a received card's profile: a
// Twitter row opens the account (greyed while empty), every other kind offers a copy button.

#include "collection/ProfileElementForOption.h"
#include "ui/CommonButton.h"

class CopyButton;

namespace Quor {

class ProfileElementForExchangedNameCard : public ProfileElementForOption {
public:
    // Template settings.
    Engine::Handle<CommonButton> twitterBtn;
    Engine::Handle<CopyButton> copyButton;

    void Setup(const Param& param) override;
    void OnClickTwitterBtn();

    // The row with its two buttons on node.
    static ProfileElementForExchangedNameCard& BuildTemplate(Engine::Node& node);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
