#pragma once
// TextInputObject_ForCategory: a value field holding a design category or brand title; its edit
// button opens the one-choice category or brand popup, and the chosen title becomes the text.

#include <cstdint>
#include <string>

#include "core/Filter.h"
#include "ui/TextInputObject.h"

namespace Quor {

class TextInputObject_ForCategory : public TextInputObject {
public:
    TextInputObject_ForCategory() {
        inputLimit = 30;
        limitLine = 1;
    }

    void OnClickEditButton() override;
    // Category, or anything else for brands.
    void SetElementData(GalleryFilterToggleType type) { _textInputType = type; }
    // Sets the text and raises the finished-edit callback.
    void SetTitle(const std::string& title);

    GalleryFilterToggleType textInputType() const { return _textInputType; }

private:
    GalleryFilterToggleType _textInputType = GalleryFilterToggleType::Category;
};

} // namespace Quor
