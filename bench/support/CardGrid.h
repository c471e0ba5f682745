#pragma once
// What the editor benchmarks load: a card design with its objects on side A in a grid of ten a
// row, 130 apart from (-585, 325), each of one size with the data of its index; and the poll of
// the gesture's finger count that the editor's zoom runs every frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card/records/NameCardData.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "core/QuorInput.h"
#include "engine/scene/Component.h"

namespace Bench {

using GridRecord = Quor::Model::Data::NameCardObjectSerializeData;

inline std::shared_ptr<Quor::Model::Data::NameCardData> GridCard(
    int count, Engine::Vector2 size, const std::function<std::vector<GridRecord::Data>(int)>& data) {
    std::vector<std::string> side;
    for (int i = 0; i < count; ++i) {
        GridRecord r;
        r.localScale = {1, 1, 1};
        r.localPosition = {-585.0f + 130.0f * static_cast<float>(i % 10), 325.0f - 130.0f * static_cast<float>(i / 10),
                           0};
        r.sizeDelta = size;
        r.dataArray = data(i);
        side.push_back(r.ToJson());
    }
    auto design = std::make_shared<Quor::Model::Data::NameCardData>();
    design->nameCardSerializeData->ApplySideADataArr(side);
    return design;
}

// Photos of 100 x 70: 60 of them fill a 10 x 6 grid.
inline std::shared_ptr<Quor::Model::Data::NameCardData> PhotoGridCard(int count) {
    return GridCard(count, {100, 70},
                    [](int) { return std::vector{GridRecord::Data::Create("type", "RawImageObject")}; });
}

class GesturePoll : public Engine::Component {
protected:
    void OnUpdate() override { QuorInput::currentTapMaxTouchCount(); }
};

} // namespace Bench
