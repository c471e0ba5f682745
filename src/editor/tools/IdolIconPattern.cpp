/*
 * Fills and shows one thumbnail cell of the idol chooser. BuildTemplate creates the button,
 * picture and badge and stores handles to them; SetUp then binds the cell to a material key, and
 * SelectCard changes only its look. The tap and the thumbnail arrive through callbacks, which
 * reach the cell by handle.
 */
#include "editor/tools/IdolIconPattern.h"

#include "content/QuorIdolMaterial.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"
#include "ui/TemplateIcons.h"

namespace Quor {

void IdolIconPattern::SetUp(const std::string& iconKey, bool isDownLoad,
                            std::function<void(const std::string&)> onClick) {
    _key = iconKey;
    if (auto* mark = _downLoadImage.get()) mark->SetActive(isDownLoad);
    // The callbacks hold a handle instead of this, so one that runs after the cell is gone finds
    // null and does nothing.
    Engine::Handle<IdolIconPattern> self(this);
    if (auto* b = _iconButton.get())
        b->SetOnClick([self, onClick] {
            // The key is read from the cell at the moment of the tap, not captured when the
            // handler is set.
            if (auto* element = self.get(); element && onClick) onClick(element->_key);
        });
    if (auto record = QuorIdolMaterial::Instance().GetIdolMaterialByKey(iconKey))
        record->GetThumbnail([self](auto texture) {
            if (auto* element = self.get(); element && texture && element->_idolIconImage)
                element->_idolIconImage->texture(texture);
        });
}

void IdolIconPattern::SelectCard(bool sl) {
    _selected = sl;
    if (auto* image = _idolIconImage.get()) {
        // Only the alpha changes, 0.5 when selected and 1 otherwise, so the picture keeps its
        // tint.
        Engine::Color c = image->color();
        c.a = sl ? SelectedAlpha : 1.0f;
        image->color(c);
    }
}

void IdolIconPattern::Show() {
    ScrollableElementBase::Show();
    node().SetActive(true);
}

void IdolIconPattern::Hide() {
    ScrollableElementBase::Hide();
    node().SetActive(false);
}

void IdolIconPattern::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_iconButton);
    v(_idolIconImage);
    v(_downLoadImage);
}

IdolIconPattern& IdolIconPattern::BuildTemplate(Engine::Node& root) {
    Engine::UiBuilder element(root);
    element.Size(240, 240);
    auto& pattern = element.Add<IdolIconPattern>();
    pattern._iconButton.Reset(&ScreenTemplates::Button(root, "Button", "", ScreenTemplates::PanelFace, 0, 0, 220, 220));
    Engine::UiBuilder picture = element.Child("Thumbnail");
    picture.Size(200, 200);
    auto& image = picture.Add<Engine::RawImage>();
    // The picture lies over the button, so it must not take the taps meant for it.
    image.raycastTarget(false);
    pattern._idolIconImage.Reset(&image);
    Engine::UiBuilder badge = element.Child("DownloadBadge");
    badge.Pos(80, 80).Size(60, 60);
    Engine::UiBuilder(TemplateIcons::Icon(badge.node(), "Mark", "icon_download", 60).node()).Stretch();
    // The badge stays hidden until SetUp is called with isDownLoad true.
    badge.Active(false);
    pattern._downLoadImage.Reset(&badge.node());
    return pattern;
}

} // namespace Quor
