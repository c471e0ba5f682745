#pragma once
// IdolIconPattern: one idol illustration in the automatic-design idol chooser: its thumbnail and a
// download mark; a tap reports the illustration's material key. The chosen one is shown dimmed.

#include <functional>
#include <string>

#include "ui/ScrollableListView.h"

class CommonButton;
namespace Engine {
class RawImage;
class Node;
} // namespace Engine

namespace Quor {

class IdolIconPattern : public ScrollableElementBase {
public:
    static IdolIconPattern& BuildTemplate(Engine::Node& root);

    int elementCountForEachRow() const override { return 4; }
    static constexpr float SelectedAlpha = 0.5f;

    void SetUp(const std::string& iconKey, bool isDownLoad, std::function<void(const std::string&)> onClick);
    void SelectCard(bool sl);
    bool selected() const { return _selected; }
    const std::string& key() const { return _key; }
    void Show() override;
    void Hide() override;

    // Template settings.
    Engine::Handle<CommonButton> _iconButton;
    Engine::Handle<Engine::RawImage> _idolIconImage;
    Engine::Handle<Engine::Node> _downLoadImage;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::string _key;
    bool _selected = false;
};

} // namespace Quor
