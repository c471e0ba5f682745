#pragma once
// A live card from its template builder at the centre of the harness canvas (card pixels are
// screen pixels: an object at local (x, y) of a side is at screen (960 + x, 540 + y)), the text
// renderer installed, and designs made of object records.

#include "CanvasTestSupport.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/TextObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/UiBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace CanvasTest {

using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;
using NameCardData = Quor::Model::Data::NameCardData;

inline std::shared_ptr<Record> Object(const char* type, Engine::Vector3 at = {}, Engine::Vector2 size = {100, 100},
                                      std::vector<Data> more = {}) {
    auto record = std::make_shared<Record>();
    record->localScale = {1, 1, 1};
    record->localPosition = at;
    record->sizeDelta = size;
    record->dataArray = {Data::Create("type", type)};
    for (auto& entry : more) record->dataArray.push_back(std::move(entry));
    return record;
}

inline std::shared_ptr<Record> Text(const std::string& text, Engine::Vector3 at = {}) {
    return Object("TextObject", at, {300, 100}, {Data::Create("text_string", text)});
}

// A design of the given records (stored as texts, parsed on first use), landscape or portrait.
inline std::shared_ptr<NameCardData> Design(const std::vector<std::shared_ptr<Record>>& sideA,
                                            const std::vector<std::shared_ptr<Record>>& sideB = {},
                                            bool bothSides = false, bool landscape = true) {
    auto data = std::make_shared<NameCardData>();
    auto& layout = *data->nameCardSerializeData;
    if (!landscape) std::swap(layout.width, layout.height);
    layout.hasBothSides = bothSides;
    std::vector<std::string> a, b;
    for (const auto& r : sideA) a.push_back(r->ToJson());
    for (const auto& r : sideB) b.push_back(r->ToJson());
    layout.ApplySideADataArr(a);
    layout.ApplySideBDataArr(b);
    return data;
}

inline std::shared_ptr<Engine::Texture2D> Picture(int w, int h, Engine::Color c = {0.8f, 0.2f, 0.2f, 1}) {
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, c);
    return texture;
}

class LiveCardFixture : public CanvasFixture {
protected:
    LiveCardFixture() {
        Engine::Render::InstallSceneRendering();
        card = &Quor::NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
        h.RunFrames(1);
    }
    ~LiveCardFixture() override { Engine::ThreadPool::Shared().WaitIdle(); }

    // The objects of a side in layer order.
    std::vector<Quor::ObjectBase*> Side(bool sideA, bool includeInactive = true) const {
        std::vector<Quor::ObjectBase*> out;
        for (Quor::ObjectBase* o : card->GetSideObjects<Quor::ObjectBase>(sideA, includeInactive)) out.push_back(o);
        return out;
    }
    // Frames, letting the thread pool finish between them, until done() holds.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(1);
        }
        return done();
    }
    static Engine::Vector2 ScreenOf(const Quor::ObjectBase& object) {
        const Engine::Vector3 p = object.rectTransform().localPosition();
        return ScreenCentre + Engine::Vector2{p.x, p.y};
    }

    Quor::NameCardObject* card = nullptr;
};

} // namespace CanvasTest
