#pragma once
// ProfileElementForOption: one account row of the profile form (an account kind and its texts).
// For now the row of the card set-up flow's needs only: its set-up record, which also carries
// the mode of the card being made, and the virtual Setup that the flow's own row extends. The
// profile form replaces the rest.

#include <string>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "core/BaseScript.h"
#include "editor/tools/OpenCanvasType.h"

namespace Engine {
class TextLabel;
}

namespace Quor {

class ProfileElementForOption : public BaseScript {
public:
    struct Param {
        Model::Data::DetailProfileType type = Model::Data::DetailProfileType::None;
        std::vector<std::string> texts;
        OpenCanvasType openCanvasType = OpenCanvasType::None;
    };

    virtual void Setup(const Param& param);

    Model::Data::DetailProfileType type() const { return _param.type; }
    // The row's first text, or "".
    std::string firstText() const { return _param.texts.empty() ? std::string() : _param.texts.front(); }
    const Param& param() const { return _param; }

    // Template setting.
    Engine::Handle<Engine::TextLabel> _label;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    Param _param;
};

} // namespace Quor
