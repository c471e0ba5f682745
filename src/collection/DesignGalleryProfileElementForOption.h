#pragma once
// DesignGalleryProfileElementForOption: an account row of a gallery design's publisher profile.
// Twitter rows carry a button that opens the account (through the screen-name check of the
// Twitter client), enabled while the row is authorised.

#include <string>

#include "collection/ProfileElementForOption.h"

namespace Quor {

class DesignGalleryProfileElementForOption : public ProfileElementForOption {
public:
    // Template setting.
    Engine::Handle<CommonButton> _openTwitterButton;

    void Setup(const Param& param) override;
    void OnClickOpenTwitter();

    // The row template on a new child `name` of parent, hidden.
    static DesignGalleryProfileElementForOption& Build(Engine::Node& parent, const std::string& name);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
