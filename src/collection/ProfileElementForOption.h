#pragma once
// ProfileElementForOption: one row of the profile form: a title, one or more text inputs (the idol
// row has several), a required flag and, for Twitter rows, an authorisation state with a check
// mark and authorise buttons. Setup is virtual: the card set-up, the gallery design detail and the
// received-card popup extend the row and call the base first. A subclass reports its own handle
// fields, so that a row cloned from a subclass template points into the copy.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "collection/OpenCanvasType.h"
#include "collection/TextInputObject_ForProfile.h"
#include "core/BaseScript.h"
#include "core/QuorDefines.h"
#include "engine/scene/Node.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

class CommonButton;

namespace Quor {

class ProfileElementForOption : public BaseScript {
public:
    using AuthTwitter = std::function<void(const std::string& inputText, ProfileElementForOption& row)>;

    struct Param {
        std::string title;
        bool isRequire = false;
        bool isAuth = false;
        bool haveAuth = false;
        std::vector<std::string> textContents;
        QuorDefines::ProfileTag tag = QuorDefines::ProfileTag::None;
        OpenCanvasType openCanvasType = OpenCanvasType::None;
        bool editable = false;
        std::function<void()> onFinishedEdit;
        Model::Data::DetailProfileType optionalType = Model::Data::DetailProfileType::None;
        AuthTwitter authTwitter;
    };

    virtual void Setup(const Param& param);
    // The first input's text.
    void SetText(const std::string& text);
    void OnFinishedEdit();
    void InvokeFinishedEdit();
    void CheckDelBtnActive();
    void OnClickAuthButton();

    bool haveAuth() const { return _haveAuth; }
    void haveAuth(bool value);
    // Every input's text, in input order; and the first of them ("" without inputs).
    std::vector<std::string> texts() const;
    std::string firstText() const;
    // At least one input holds more than white space.
    bool hasContent() const;
    // Empty or only white space (the full-width space included).
    static bool IsBlank(std::string text);
    QuorDefines::ProfileTag profileTag() const { return _tag; }
    bool isRequire() const { return _isRequire; }
    bool isAuth() const { return _isAuth; }
    Model::Data::DetailProfileType optionalType() const { return _optionalType; }
    const std::string& authedId() const { return _authedId; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _title;
    Engine::Handle<CommonButton> _authButton;
    Engine::Handle<CommonButton> _authExpandedButton;
    Engine::Handle<Engine::Image> _checkmark;
    std::vector<Engine::Handle<TextInputObject_ForProfile>> _textInputContents;
    // A fixed row's profile item, decided by the form template.
    QuorDefines::ProfileTag _templateTag = QuorDefines::ProfileTag::None;

    // A row of type Row on node: its title and `inputs` inputs, each with edit, delete and copy
    // buttons, and, with `withAuth`, the check mark and the authorise buttons.
    template <class Row>
    static Row& BuildTemplate(Engine::Node& node, int inputs = 1, bool withAuth = false) {
        auto& row = node.AddComponent<Row>();
        FillTemplate(node, row, inputs, withAuth);
        return row;
    }
    static constexpr float RowWidth = 1300, InputHeight = 80;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    static void FillTemplate(Engine::Node& node, ProfileElementForOption& row, int inputs, bool withAuth);
    void BindAuthButtons();

    QuorDefines::ProfileTag _tag = QuorDefines::ProfileTag::None;
    bool _isRequire = false;
    bool _isAuth = false;
    bool _haveAuth = false;
    Model::Data::DetailProfileType _optionalType = Model::Data::DetailProfileType::None;
    std::function<void()> _onFinishedEdit;
    std::string _authedId;
    AuthTwitter _authTwitter;
};

} // namespace Quor
