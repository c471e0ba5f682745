#pragma once
// OnlineExchangeRequestListScene: the pending online exchanges the user is part of (applications to
// the user's card, "承認待ち", and the user's own, "交換中"), from the online-exchange cache. A tap
// opens the detail that accepts, rejects or withdraws; bulk deletion discards several at once.

#include "api/records/OnlineExchangeRecords.h"
#include "collection/NameCardAlbumSceneBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}

class OnlineExchangeRequestListScene : public EditableNameCardAlbumSceneBase {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeRequestListScene";
    static constexpr std::uint32_t MaxItemCount = 1000;
    static void BuildTemplate(Engine::Node& root);

    using Card = Quor::Model::Data::OnlineExchangeCardInfoData;
    using Cards = std::vector<std::shared_ptr<Card>>;

    static const std::vector<Quor::NameCardFilterType>& UsageFilterTypes();
    static const std::vector<Quor::NameCardSortType>& UsageSortTypes();

    Cards GetDisplayDataList() const;
    Quor::NameCardFilterType filterType() const { return _filterType; }
    Quor::SortParam sortParam() const { return _sortParam; }

    std::uint32_t _maxItemCount() const override { return MaxItemCount; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;

    void OnClickThumb(Controller& element) override;
    void OnClickSortButton() override;
    void OnClickFilterButton() override;
    void OnClickChangeViewButton() override;
    void OnSortSettings(Quor::SortParam sortParam) override;
    void OnFilterSettings(Quor::NameCardFilterType filterType) override;
    void ReturnNormalMode() override;
    void ChangeDetailScene(Controller&) override {}
    void SetFavorite(Controllers, std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void DeleteElements(Controllers deleteElements, std::function<void()> onComplete) override;

    // The detail of an application to the user (accept, reject) or of the user's own (withdraw).
    void OpenRequestPopup(std::shared_ptr<const Card> entry);
    void OpenCanselPopUp(std::shared_ptr<const Card> entry);
    void OnCheckAccept(std::shared_ptr<const Card> entry);
    void OnReject(std::shared_ptr<const Card> entry);
    void OnWithdraw(std::shared_ptr<const Card> entry);

    void ReInitData();

    // Template settings.
    Engine::Handle<Engine::TextLabel> _cardNotFoundAlertTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDecideDelete(int selectedCount) override;

private:
    void Accept(std::shared_ptr<const Card> entry, const std::string& message);
    void Discard(std::shared_ptr<const Card> entry, std::string doneTitle, std::string doneMessage);
    void ConfirmDiscard(std::shared_ptr<const Card> entry, bool reject);
    void ProgressTutorial();
};
