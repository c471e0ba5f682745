// The live card with the landed material registries: adding materials (their picture on the
// device, late or never), crops of a material, and the materials a card registration lists.

#include "card/canvas/NameCardObject.h"

#include "src/card/records/CardSetUpFixture.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>
#include <vector>

using Quor::CommonMaterialObject;
using Quor::IdolMaterialObject;
using Quor::NameCardObject;
using Data = Quor::Model::Data::NameCardObjectSerializeData::Data;
using NameCardData = Quor::Model::Data::NameCardData;

namespace {

// Runs each test on a card built from the template under a canvas, with small master tables loaded
// in place of the real ones. A material key such as key_IdolBgOn_2 is resolved through these rows,
// so a key without a row counts as unknown. The card's events are logged in order, which lets a
// test check what has been raised so far and what is still waiting for a picture.
class LiveCardMaterials : public QuorTest::CardSetUpFixture {
protected:
    LiveCardMaterials() {
        // The tween manager is shared by the whole process, so it is reset before and after each
        // test; otherwise tweens left by one test could run on into the next.
        Engine::TweenManager::Instance().Reset();
        {
            Engine::Scene::CreationBatch batch(scene);
            Engine::Node& canvas = Engine::Node::Create("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            card = &NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
        }
        // The rows are linked: background 2 names idol 2, whose game_titles_type is 4, so the game
        // title of a material comes from the idols table and not from its own row.
        LoadMaterials({{"sozai_idol_bg_on", R"([{"id":1,"idol_id":1,"scale":50,"file_name":"a.png"},
                                                {"id":2,"idol_id":2,"scale":50,"file_name":"b.png"}])"},
                       {"idols", R"([{"id":1,"idol_name_full":"天海 春","order":1,"game_titles_type":3},
                                     {"id":2,"idol_name_full":"如月 千","order":2,"game_titles_type":4}])"},
                       {"sozai_shape", R"([{"id":6,"scale":100,"file_name":"s.png"},
                                           {"id":7,"scale":100,"file_name":"t.png"}])"}});
        // Only the two idol backgrounds get a picture. The shapes 6 and 7 have master rows but no
        // stored image, which is how a test gets a material whose picture never arrives.
        StoreFullImage("key_IdolBgOn_1", 300, 200);
        StoreFullImage("key_IdolBgOn_2", 300, 200);
        card->SetObjectPreAddEvent([this](NameCardObject::RecordPtr) { events.push_back("pre-add"); });
        card->SetObjectAddedEvent([this](NameCardObject::RecordPtr r) {
            events.push_back("added");
            added.push_back(r);
        });
    }
    ~LiveCardMaterials() override { Engine::TweenManager::Instance().Reset(); }

    // keyName has to suit type: idol materials carry idol_material_key, common ones
    // common_material_key. The key itself is not checked here, so a test can pass one that no
    // master row knows.
    static std::shared_ptr<Record> Material(const char* type, const char* keyName, const std::string& key) {
        auto r = std::make_shared<Record>();
        r->localScale = {1, 1, 1};
        r->sizeDelta = {100, 100};
        r->dataArray = {Data::Create("type", type), Data::Create(keyName, key)};
        return r;
    }
    // Turns the records into the JSON strings a layout holds, keeping their order, which is the
    // layer order. The design is marked two-sided even when b is empty.
    static std::shared_ptr<NameCardData> Design(const std::vector<std::shared_ptr<Record>>& a,
                                                const std::vector<std::shared_ptr<Record>>& b) {
        auto data = std::make_shared<NameCardData>();
        std::vector<std::string> ta, tb;
        for (const auto& r : a) ta.push_back(r->ToJson());
        for (const auto& r : b) tb.push_back(r->ToJson());
        data->nameCardSerializeData->ApplySideADataArr(ta);
        data->nameCardSerializeData->ApplySideBDataArr(tb);
        data->nameCardSerializeData->hasBothSides = true;
        return data;
    }
    static NameCardObject::GeneralizedMasterData Master(const char* kind, int id, float scale, int viewType) {
        NameCardObject::GeneralizedMasterData master;
        master.kind = kind;
        master.id = id;
        master.scale = scale;
        master.viewType = viewType;
        return master;
    }

    NameCardObject* card = nullptr;
    std::vector<std::string> events;
    std::vector<NameCardObject::RecordPtr> added;
};

TEST_F(LiveCardMaterials, RegistrationListsTheShownSidesMaterialsInLayerOrder) {
    // Side A mixes both kinds and ends with key 99, which has no master row. Side B repeats
    // background 1 and uses another shape, so a list taken from the wrong side would show.
    card->SetUp(Design({Material("IdolMaterialObject", "idol_material_key", "key_IdolBgOn_2"),
                        Material("CommonMaterialObject", "common_material_key", "key_SozaiShape_7"),
                        Material("IdolMaterialObject", "idol_material_key", "key_IdolBgOn_1"),
                        Material("IdolMaterialObject", "idol_material_key", "key_IdolBgOn_99")},
                       {Material("IdolMaterialObject", "idol_material_key", "key_IdolBgOn_1"),
                        Material("CommonMaterialObject", "common_material_key", "key_SozaiShape_6")}),
                true);
    const auto idols = card->FindUseCorvContents();
    ASSERT_EQ(idols.size(), 2u); // the unknown material is left out
    // The order is that of the layers, not of the ids: background 2 lies first and is listed
    // first.
    EXPECT_EQ(idols[0]->kind, "sozai_idol_bg_on");
    EXPECT_EQ(idols[0]->id, 2);
    EXPECT_EQ(idols[0]->gameTitleId, 4);
    EXPECT_EQ(idols[1]->id, 1);
    EXPECT_EQ(idols[1]->gameTitleId, 3);
    const auto common = card->FindUseGeneralContents();
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common[0]->kind, "sozai_shape");
    EXPECT_EQ(common[0]->id, 7);

    // Nothing is set up again here. Turning the card is enough to change both lists, so they must
    // be worked out from the shown side at each call.
    card->Back();
    ASSERT_EQ(card->FindUseGeneralContents().size(), 1u);
    EXPECT_EQ(card->FindUseGeneralContents()[0]->id, 6);
    EXPECT_EQ(card->FindUseCorvContents().size(), 1u);
}

TEST_F(LiveCardMaterials, AnAddedMaterialGrowsToItsMasterScaleBeforeItsAddedEvent) {
    card->SetUp(std::make_shared<NameCardData>(), true);
    IdolMaterialObject* idol =
        card->AddIdolMaterial("key_IdolBgOn_1", Master("sozai_idol_bg_on", 1, 50, 2), Engine::Color::white());
    ASSERT_NE(idol, nullptr);
    EXPECT_EQ(idol->masterKind(), "sozai_idol_bg_on");
    EXPECT_EQ(idol->masterID(), 1);
    EXPECT_EQ(idol->masterViewType(), 2);
    // Straight after the call only the first event is there. The second waits for the picture,
    // because the final size depends on it.
    EXPECT_EQ(events, std::vector<std::string>{"pre-add"});
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "added");
    // The stored picture is 300 by 200 and the master scale is 50 percent, which gives 150 by 100.
    EXPECT_FLOAT_EQ(idol->rectTransform().sizeDelta().x, 150);
    EXPECT_FLOAT_EQ(idol->rectTransform().sizeDelta().y, 100);
    EXPECT_EQ(added.back()->GetStringValue("idol_material_key", ""), "key_IdolBgOn_1");
    // The record passed with the event already holds the grown size, so a listener may store it as
    // it is.
    EXPECT_FLOAT_EQ(added.back()->sizeDelta.x, 150);

    // An editable common material gets restricted, aspect-keeping knobs; one whose picture never
    // arrives raises its pre-add event only.
    events.clear();
    CommonMaterialObject* shape =
        card->AddCommonMaterial("key_SozaiShape_6", Master("sozai_shape", 6, 100, 0), Engine::Color::white(), true);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isMasterEditable());
    EXPECT_TRUE(shape->isPreserveAspect());
    EXPECT_TRUE(shape->freeTransform()->isTwitterMode());
    // An event that must not come can't be waited for, so a fixed number of frames is run and the
    // log is then checked to be unchanged.
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"pre-add"});
    CommonMaterialObject* plain =
        card->AddCommonMaterial("key_SozaiShape_7", Master("sozai_shape", 7, 100, 0), Engine::Color::white(), false);
    // With the last argument false the same call gives neither flag, so both follow that argument
    // and not the kind of material.
    EXPECT_FALSE(plain->isMasterEditable());
    EXPECT_FALSE(plain->isPreserveAspect());
}

TEST_F(LiveCardMaterials, ACropOfAMaterialIsACopyShowingTheCropAsAnEmbeddedPicture) {
    auto design = Design({Material("IdolMaterialObject", "idol_material_key", "key_IdolBgOn_1")}, {});
    card->SetUp(design, true);
    // Side A holds exactly one idol material, so taking the first element needs no check for an
    // empty list.
    auto* source = dynamic_cast<IdolMaterialObject*>(*card->GetSideObjects<IdolMaterialObject>(true, true).begin());
    ASSERT_NE(source, nullptr);
    // The source's own picture has to be there first; the test is about a crop replacing a picture
    // already shown.
    ASSERT_TRUE(RunUntil([&] { return source->texture2D() != nullptr; }));
    // The master id and kind are set by hand on the source, so that the id found on the copy below
    // can be traced to it.
    source->masterID(1);
    source->masterKind("sozai_idol_bg_on");
    // The source is moved off the centre to show that the copy does not take over its position:
    // the copy's x must be 0, not 200.
    source->rectTransform().localPosition({200, 100, 0});

    auto crop = std::make_shared<Engine::Texture2D>(40, 30);
    IdolMaterialObject* copy = card->AddIdolMaterial(crop, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->texture2D(), crop);
    EXPECT_EQ(copy->rawTexture().size(), 36u);
    EXPECT_FLOAT_EQ(copy->rectTransform().sizeDelta().x, 40);
    EXPECT_FLOAT_EQ(copy->rectTransform().localPosition().x, 0);
    EXPECT_EQ(copy->masterID(), 1);
    EXPECT_EQ(copy->materialKey(), "key_IdolBgOn_1");
    // The crop is stored in the bound design at once. Its entry and the copy share one key, and
    // that key is what ties the object to its embedded picture.
    ASSERT_EQ(design->uniqueData.size(), 1u);
    EXPECT_EQ(design->uniqueData[0]->key, copy->rawTexture());
    // One pair of events in all: setting up the card from a design raised none, and the crop needs
    // no wait because its texture is handed in.
    EXPECT_EQ(events, (std::vector<std::string>{"pre-add", "added"}));
    Frames(10);
    EXPECT_EQ(copy->texture2D(), crop); // the material's own picture does not come back over it
    // The copy keeps the material key but not the reference key, which has to differ for the two
    // objects to be told apart.
    EXPECT_NE(copy->objectRefKey(), source->objectRefKey());
    // Without a source there is nothing to copy, and the call answers with null instead of adding
    // a bare crop.
    EXPECT_EQ(card->AddIdolMaterial(crop, nullptr), nullptr);
}

} // namespace
