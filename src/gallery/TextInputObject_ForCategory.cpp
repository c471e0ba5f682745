/*
 * Lets a text field be filled by choosing a category or brand from a popup instead of typing. The
 * field stores only the title, so the popup's starting row is found by title and the chosen id is
 * turned back into one.
 */
#include "gallery/TextInputObject_ForCategory.h"

#include "content/MasterDataManager.h"
#include "core/TextDefines.h"
#include "gallery/DesignCategoryBrandPopup.h"

namespace Quor {

namespace {

// The id of the first row titled title, else the first row's id (0 without rows).
template <class Rows>
std::int32_t PreselectedId(const Rows& rows, const std::string& title) {
    // Rows may be null as a whole or one by one; a null first row also gives 0.
    if (!rows || rows->empty()) return 0;
    for (const auto& row : *rows)
        if (row && row->title.value_or("") == title) return row->id;
    return rows->front() ? rows->front()->id : 0;
}

// The pointer refers into the row itself, so it is good only while the rows live. A row without a
// title counts as not found.
template <class Rows>
const std::string* TitleOf(const Rows& rows, std::int32_t id) {
    if (rows)
        for (const auto& row : *rows)
            if (row && row->id == id && row->title) return &*row->title;
    return nullptr;
}

} // namespace

void TextInputObject_ForCategory::OnClickEditButton() {
    using Model::Data::MasterDataManager;
    Engine::Handle<TextInputObject_ForCategory> self(this);
    const bool category = _textInputType == GalleryFilterToggleType::Category;
    auto onSelected = [self, category](std::int32_t id) {
        auto* field = self.get();
        // The field may be gone by the time a row is chosen.
        if (!field) return;
        const std::string* title =
            category ? TitleOf(MasterDataManager::categories(), id) : TitleOf(MasterDataManager::brands(), id);
        // An id with no title leaves the old text and reports no edit.
        if (title) field->SetTitle(*title);
    };
    if (category)
        DesignCategoryBrandPopup::OpenCategory(TextDefines::DesignGallery::CategoryFilterPopupTitle(), onSelected,
                                               PreselectedId(MasterDataManager::categories(), text()));
    else
        DesignCategoryBrandPopup::OpenBrand(TextDefines::DesignGallery::BrandFilterPopupTitle(), onSelected,
                                            PreselectedId(MasterDataManager::brands(), text()));
}

void TextInputObject_ForCategory::SetTitle(const std::string& title) {
    // The text is set before the callback runs, so a listener that reads the field gets the new
    // title.
    text(title);
    if (auto done = onFinishedEdit()) done();
}

} // namespace Quor
