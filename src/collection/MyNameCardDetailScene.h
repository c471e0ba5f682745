#pragma once
// MyNameCardDetailScene: the detail pager of the user's own cards ("MY名刺詳細"): created date,
// exchange count and name of the current card; rename, favourite, front side, delete, profile,
// exchange card, card id, print and Twitter post. Every change goes through the own-card cache,
// and the page redraws from the cache's record of the card.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/MycardRecords.h"
#include "collection/NameCardDetailSceneBase.h"

namespace Quor {

class TextInputObject;

class MyNameCardDetailScene : public NameCardDetailSceneBase {
public:
    using Card = Model::Data::MycardInfoData;
    using Cards = std::vector<std::shared_ptr<Card>>;
    static constexpr std::string_view ClassName = "MyNameCardDetailScene";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::int32_t focusIndex = 0;
    };

    // Template settings.
    Engine::Handle<Engine::TextLabel> _createdDate;
    Engine::Handle<Engine::TextLabel> _exchangedCount;
    Engine::Handle<TextInputObject> _cardName;
    Engine::Handle<CommonButton> _usageExchangeBtn;
    Engine::Handle<Engine::Node> _usageExchangeTextObj;
    Engine::Handle<CommonButton> _cardIdBtn;
    Engine::Handle<TextInputObject> _textInput;
    Engine::Handle<CommonButton> _printBtn;
    Engine::Handle<CommonButton> _twitterBtn;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    SceneParamPtr GetCommonMenuWindowParam() override;

    void SetupSortAndFilter() override;
    void SetupShowingItem(int pageIndex) override;
    void ChangeFavoriteStatus(bool isFav) override;
    void OnChangePage(int pageIndex) override;
    void OnClickSettingSwap() override;
    void OnClickDelete() override;
    void OnClickProfile() override;

    void ReInitData(int focusIndex);
    Cards GetDisplayDataList() const;
    // The cache's record of that page's card (the page's own copy when the cache has none); null
    // outside the pages.
    std::shared_ptr<Card> GetPageData(int pageIndex) const;
    void SetNoNameCardState();
    void OnClickUsageExchange();
    void OnExchangeChangedCard(std::shared_ptr<Card> afterExchangeCardData);
    void OnClickEditName();
    void OnClickCardId();
    void OnClickPrint();
    void OnClickTwitter();
    void OpenTwitterPostPopup(const std::string& cardId, std::vector<std::uint8_t> frontCard,
                              std::vector<std::uint8_t> backCard, const std::string& textTwitterID);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void PostToTwitter(std::shared_ptr<Card> card, std::string account, std::string textTwitterID);
};

} // namespace Quor
