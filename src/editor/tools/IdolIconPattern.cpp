#include "editor/tools/IdolIconPattern.h"

#include "content/QuorIdolMaterial.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void IdolIconPattern::Setup(const std::string& key, bool showDownloadBadge,
                            std::function<void(const std::string&)> onClick) {
    _key = key;
    if (auto* badge = _downloadBadge.get()) badge->SetActive(showDownloadBadge);
    SelectCard(false);
    Engine::Handle<IdolIconPattern> self(this);
    if (auto* b = _button.get()) b->SetOnClick([self, onClick] {
        if (auto* element = self.get(); element && onClick) onClick(element->_key);
    });
    if (auto record = QuorIdolMaterial::Instance().GetIdolMaterialByKey(key))
        record->GetThumbnail([self](auto texture) {
            if (auto* element = self.get(); element && texture && element->_thumbnail)
                element->_thumbnail->texture(texture);
        });
}

void IdolIconPattern::SelectCard(bool selected) {
    _selected = selected;
    if (auto* mark = _selectMark.get()) mark->SetActive(selected);
}

void IdolIconPattern::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_button);
    v(_thumbnail);
    v(_downloadBadge);
    v(_selectMark);
}

IdolIconPattern& IdolIconPattern::BuildTemplate(Engine::Node& root) {
    Engine::UiBuilder element(root);
    element.Size(240, 240);
    auto& pattern = element.Add<IdolIconPattern>();
    pattern._button.Reset(&ScreenTemplates::Button(root, "Button", "", ScreenTemplates::PanelFace, 0, 0, 220, 220));
    Engine::UiBuilder picture = element.Child("Thumbnail");
    picture.Size(200, 200);
    auto& image = picture.Add<Engine::RawImage>();
    image.raycastTarget(false);
    pattern._thumbnail.Reset(&image);
    Engine::UiBuilder mark = element.Child("SelectMark");
    mark.Size(240, 240);
    ScreenTemplates::Fill(mark.node(), {0.91f, 0.31f, 0.48f, 0.35f}).raycastTarget(false);
    mark.Active(false);
    pattern._selectMark.Reset(&mark.node());
    Engine::UiBuilder badge = element.Child("DownloadBadge");
    badge.Pos(80, 80).Size(60, 60);
    ScreenTemplates::Fill(badge.node(), ScreenTemplates::HeaderBar).raycastTarget(false);
    badge.Active(false);
    pattern._downloadBadge.Reset(&badge.node());
    return pattern;
}

} // namespace Quor
