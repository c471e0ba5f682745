#pragma once
// DesignGalleryProfileElementForOption: an account row of a gallery design's publisher profile.
// Twitter rows carry a button that opens the account (through the screen-name check of the
// Twitter client), enabled when the row holds an account. It sits with the form's row: two classes
// of the row's name exist, and only in this archive does the linker meet the form's one first.

#include <string>

#include "collection/ProfileViewForOption.h"

namespace Quor {

class DesignGalleryProfileElementForOption : public ProfileElementForOption {
public:
    static constexpr std::int32_t TwitterKind = 1;

    // Template setting.
    Engine::Handle<CommonButton> _openTwitterButton;

    void Setup(const Param& param) override;
    void OnClickOpenTwitter();
    // The row's account is authorised: the read-only form's rule, an account that is not blank.
    bool haveAuth() const;

    static DesignGalleryProfileElementForOption& Build(Engine::Node& parent, const std::string& name);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
