#pragma once
// ProfileElementForExchangedNameCard: the read-only account row of a received card's profile: a
// Twitter row opens the account (greyed while empty), every other kind offers a copy button.

#include "collection/ProfileViewForOption.h"

class CopyButton;

namespace Quor {

class ProfileElementForExchangedNameCard : public ProfileElementForOption {
public:
    // Template settings.
    Engine::Handle<CommonButton> twitterBtn;
    Engine::Handle<CopyButton> copyButton;

    void Setup(const Param& param) override;
    void OnClickTwitterBtn();

    // The row with its two buttons on a new child of parent.
    static ProfileElementForExchangedNameCard& Build(Engine::Node& parent, const std::string& name);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
