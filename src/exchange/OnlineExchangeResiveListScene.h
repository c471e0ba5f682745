/*
 * Declares a page that shows newly received cards in a grid with a counter. The cards come from a
 * static function that needs no page, while the grid and label are handles filled by
 * BuildTemplate.
 */
#pragma once
// OnlineExchangeResiveListScene: the cards the last completion of all arrivals brought, oldest
// exchange first.

#include "api/records/CollectionRecords.h"
#include "ui/PageScene.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
namespace Quor {
class PoolableNameCardListSetting;
class PoolableNameCardThumbnailElementController;
} // namespace Quor
class NameCardSelectHandle;

class OnlineExchangeResiveListScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeResiveListScene";
    // Only the second number in the counter; the list is not cut off at this size.
    static constexpr std::uint32_t MaxItemCount = 1000;
    static void BuildTemplate(Engine::Node& root);

    using Cards = std::vector<std::shared_ptr<Quor::Model::Data::CollectionInfoData>>;
    // Returns a fresh, sorted vector on each call, so callers may change it without affecting the
    // service's list.
    static Cards GetDisplayDataList();

    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void OnClickThumb(Quor::PoolableNameCardThumbnailElementController& element);
    void UpdateItemCount();

    // Template settings.
    Engine::Handle<Quor::PoolableNameCardListSetting> _listViewSetting;
    Engine::Handle<Engine::TextLabel> _itemNumberTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // Created in Init; receives the number of ticked cards on taps in delete mode.
    std::shared_ptr<NameCardSelectHandle> _selectHandle;
};
