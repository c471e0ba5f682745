/*
 * Checks the display labels for sort, filter and caption enums, the stepping and sanitising of a
 * stored caption, and the component that names a text entry. Many cases cast plain numbers to the
 * enum, so values without a label are covered too; those give an empty string instead of an error.
 * The caption checks run on a memory store, so both the returned value and what was written can be
 * compared.
 */
#include "core/QuorSortTypeExtensions.h"

#include "api/records/ProfileRecords.h"
#include "core/QuorPreferencesStore.h"
#include "core/TextDefineComponent.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Quor;
using Quor::Model::Data::DetailProfileType;

TEST(QuorSortTypeExtensions, SortLabels) {
    struct Case {
        int sortType;
        int order;
        const char* text;
    };
    // A label is the sort text, a space and the order mark: 0 with order 1 gives "作成順 " plus
    // "(新)". Types 16 and 32 ignore the order. An unknown order such as 7 leaves the trailing
    // space, while a sort type without a label gives an empty string whatever the order.
    for (const Case& c :
         {Case{0, 1, "作成順 (新)"}, Case{2, 0, "入手順 (古)"}, Case{4, 1, "申請順 (新)"}, Case{8, 0, "公開順 (古)"},
          Case{16, 0, "人気順（１ヶ月）"}, Case{16, 1, "人気順（１ヶ月）"}, Case{32, 1, "人気順（無期限）"},
          Case{0, 7, "作成順 "}, Case{1, 1, ""}, Case{3, 0, ""}, Case{64, 1, ""}}) {
        EXPECT_EQ(QuorSortTypeExtensions::ToDisplayString(static_cast<NameCardSortType>(c.sortType),
                                                          static_cast<SortOrder>(c.order)),
                  c.text)
            << c.sortType << "/" << c.order;
    }
    EXPECT_EQ(QuorSortTypeExtensions::ToDisplayString(SortOrder::Asc), "(古)");
    EXPECT_EQ(QuorSortTypeExtensions::ToDisplayString(static_cast<SortOrder>(2)), "");
}

TEST(QuorSortTypeExtensions, FilterAndCaptionLabels) {
    using F = QuorFilterTypeExtensions;
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::ShowAll), "全て表示");
    // Two filters share this text, so a label cannot be turned back into its filter.
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::OnlineReqestAll), "全て表示");
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::Favorite), "お気に入り");
    // A named enumerator with no label, which on screen cannot be told from the unknown value 99
    // below.
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::PrintOrdered), "");
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::Exchanged), "名刺交換済み");
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::OnlineReqestRequest), "承認待ち");
    EXPECT_EQ(F::ToDisplayString(NameCardFilterType::OnlineReqestExchange), "交換中");
    EXPECT_EQ(F::ToDisplayString(static_cast<NameCardFilterType>(99)), "");

    struct ProfileCase {
        int type;
        const char* text;
    };
    // The type numbers are not contiguous: 10 lies between labelled values and still gives an
    // empty string.
    for (const ProfileCase& c :
         {ProfileCase{0, "全て表示"}, ProfileCase{1, "Twitterあり"}, ProfileCase{2, "TarvoIDあり"},
          ProfileCase{3, "KelvanIDあり"}, ProfileCase{7, "Haldorコードあり"}, ProfileCase{9, "NuvikIDあり"},
          ProfileCase{1000, "ユーザーID"}, ProfileCase{1010, "担当アイドル"}, ProfileCase{10, ""}}) {
        EXPECT_EQ(F::ToDisplayString(static_cast<DetailProfileType>(c.type)), c.text) << c.type;
    }
    EXPECT_EQ(F::ToDisplayString(OnlineRequestExchangeSortType::Old), "申請順（古）");
    EXPECT_EQ(F::ToDisplayString(GalleryCategoryFilterType::Comment), "コメント入り");
    EXPECT_EQ(F::ToDisplayString(GalleryCategoryFilterType::Pop), "ポップ");
    // Only the presence of a label is checked here, not its wording.
    EXPECT_FALSE(F::ToDisplayString(GalleryProductionFilterType::ProductionD).empty());

    EXPECT_EQ(QuorViewTypeExtensions::ToDisplayString(NameCardViewType::Title), "名刺タイトル");
    EXPECT_EQ(QuorViewTypeExtensions::ToDisplayString(NameCardViewType::ExchangedDate), "交換日");
    EXPECT_EQ(GalleryFilterToggleTypeextensions::ToDisplayString(GalleryFilterToggleType::Idol), "担当アイドル");
    EXPECT_EQ(GalleryFilterToggleTypeextensions::ToDisplayString(GalleryFilterToggleType::None), "全て表示");
}

TEST(ViewExtensions, StepAndSanitiseTheStoredCaption) {
    auto store = std::make_shared<Core::MemoryPreferencesStore>();
    Core::EnumPrefs<NameCardViewType> view("MyNameCardView", NameCardViewType::Title, store);
    // The list gives both the allowed captions and the order of stepping; the enum's own order
    // plays no part.
    const NameCardViewType album[] = {NameCardViewType::Title, NameCardViewType::ProducerName,
                                      NameCardViewType::CreatedDate};

    view.SetValue(NameCardViewType::ProducerName);
    // ProducerName is at index 1, so the step goes to index 2. The new value is stored as well as
    // returned, which is why the next call continues from CreatedDate.
    EXPECT_EQ(ViewExtensions::StepValue(view, album), NameCardViewType::CreatedDate);
    EXPECT_EQ(ViewExtensions::StepValue(view, album), NameCardViewType::Title); // wraps
    EXPECT_EQ(view.GetValue(), NameCardViewType::Title);

    view.SetValue(NameCardViewType::ExchangedDate);
    // ExchangedDate is not in this list, so there is no position to step from: the value comes
    // back unchanged and nothing is written.
    EXPECT_EQ(ViewExtensions::StepValue(view, album), NameCardViewType::ExchangedDate);
    EXPECT_EQ(store->GetInt("kQuor_MyNameCardView"), 3); // untouched

    const NameCardViewType received[] = {NameCardViewType::Title, NameCardViewType::ProducerName,
                                         NameCardViewType::ExchangedDate};
    view.SetValue(NameCardViewType::CreatedDate);
    // SafeGetValue does replace a caption outside the list, and writes the replacement back. Title
    // is both the first in the list and the entry's default, so this case does not show which of
    // the two is used.
    EXPECT_EQ(ViewExtensions::SafeGetValue(view, received), NameCardViewType::Title);
    EXPECT_EQ(store->GetInt("kQuor_MyNameCardView"), 0);
    view.SetValue(NameCardViewType::ExchangedDate);
    // A caption in the list is returned as it is, even though it is not the default.
    EXPECT_EQ(ViewExtensions::SafeGetValue(view, received), NameCardViewType::ExchangedDate);
}

TEST(TextDefineComponent, KeepsItsNamesAndBringsATextLabel) {
    Engine::Scene scene;
    Engine::Node& label = Engine::Node::Create("Label");
    auto& marker = label.AddComponent<TextDefineComponent>("Common", "favorite");
    EXPECT_EQ(marker.sheetName(), "Common");
    EXPECT_EQ(marker.keyName(), "favorite");
    // Adding the marker also puts a Text on the node, so callers need not add one first.
    EXPECT_NE(label.GetComponent<Engine::Text>(), nullptr);
    // Without arguments the component is valid and its key name is empty.
    EXPECT_EQ(Engine::Node::Create("Other").AddComponent<TextDefineComponent>().keyName(), "");
}
