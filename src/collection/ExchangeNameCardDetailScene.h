#pragma once
// ExchangeNameCardDetailScene: the detail pager of received cards ("同僚名刺詳細"): exchange date
// and the user's memo of the current card; memo, favourite, front side, delete, the sender's
// profile and card id, and the design gallery on the sender's published designs. Given a list,
// it pages through exactly that list (the album's shown list, or another screen's own), and
// rebuilds keep to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/CollectionRecords.h"
#include "collection/NameCardDetailSceneBase.h"

namespace Quor {
class TextInputObject;
}

class ExchangeNameCardDetailScene : public NameCardDetailSceneBase {
public:
    using Card = Quor::Model::Data::CollectionInfoData;
    using Cards = std::vector<std::shared_ptr<Card>>;
    static constexpr std::string_view ClassName = "ExchangeNameCardDetailScene";
    static constexpr int MemoByteLimit = 40, MemoLineLimit = 2;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        // The opener's list; none: the album's display list.
        std::optional<Cards> dataArray;
        std::int32_t focusIndex = 0;
    };

    // Template settings.
    Engine::Handle<Engine::TextLabel> _exchangedDate;
    Engine::Handle<Quor::TextInputObject> _commentTxt;
    Engine::Handle<CommonButton> _publicTempBtn;
    Engine::Handle<CommonButton> _commentEditBtn;
    Engine::Handle<CommonButton> _cardIdBtn;
    Engine::Handle<Engine::Node> _systemUserLabelRoot;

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
    std::shared_ptr<Card> GetPageData(int pageIndex) const;
    void SetNoNameCardState();
    void OnFinishCommentEdit();
    void OnClickOpenUploadDesign();
    void OnClickCardId();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // The ids of the opener's list, in its order; none: the whole album.
    std::optional<std::vector<std::string>> _subset;
    // Senders whose published-designs answer is on its way: one question each.
    std::set<std::int64_t> _askingSenders;
    // Cards whose delete is on its way: their button stays off.
    std::set<std::string> _deleting;
};
