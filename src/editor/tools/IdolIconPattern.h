#pragma once
// IdolIconPattern: one idol illustration in the idol choosers' lists: its thumbnail, a download
// badge and the selection mark; a tap reports the illustration's material key.

#include <functional>
#include <string>

#include "ui/ScrollableListView.h"

class CommonButton;
namespace Engine {
class RawImage;
class Node;
}

namespace Quor {

class IdolIconPattern : public ScrollableElementBase {
public:
    static IdolIconPattern& BuildTemplate(Engine::Node& root);

    int elementCountForEachRow() const override { return 4; }
    void Setup(const std::string& key, bool showDownloadBadge, std::function<void(const std::string&)> onClick);
    void SelectCard(bool selected);
    bool selected() const { return _selected; }
    const std::string& key() const { return _key; }

    // Template settings.
    Engine::Handle<CommonButton> _button;
    Engine::Handle<Engine::RawImage> _thumbnail;
    Engine::Handle<Engine::Node> _downloadBadge, _selectMark;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::string _key;
    bool _selected = false;
};

} // namespace Quor
