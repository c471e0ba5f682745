#pragma once
// The profile form of the profile subsystem, as far as the card profile popup uses it, until that
// subsystem lands: ProfileElementForOption (one account row: title and text), ProfileViewForOption
// (the fixed rows, the memo row and one account row per entry) and ProfileSaveButton (hands the
// form's profile to its owner). They sit here, below the albums, because the received-card account
// row derives from the row base. Rows are made by a builder function in place of a cloned template.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "core/BaseScript.h"
#include "ui/CommonButton.h"

namespace Engine {
class TextLabel;
}

namespace Quor {

class TextInputObject;

class ProfileElementForOption : public BaseScript {
public:
    struct Param {
        std::string title;
        std::vector<std::string> textContents;
        std::int32_t optionalType = 0;
        bool editable = false;
    };

    virtual void Setup(const Param& param);
    std::string text() const;
    std::int32_t optionalType() const { return _optionalType; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _title;
    std::vector<Engine::Handle<TextInputObject>> textInputContents;

    // A row of the form's own kind on a new child of parent: title, one text field with its edit button.
    template <class Row>
    static Row& BuildRow(Engine::Node& parent, const std::string& name) {
        Engine::Node& node = MakeRowNode(parent, name);
        auto& row = node.AddComponent<Row>();
        FillRow(node, row);
        return row;
    }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    std::int32_t _optionalType = 0;

private:
    static Engine::Node& MakeRowNode(Engine::Node& parent, const std::string& name);
    static void FillRow(Engine::Node& node, ProfileElementForOption& row);
};

class ProfileViewForOption : public BaseScript {
public:
    using RowBuilder = std::function<ProfileElementForOption&(Engine::Node& parent, const std::string& name)>;

    // Fills the form: producer and office rows, the memo row when shown, one account row per entry
    // (from rowBuilder, or the form's own row when none is given). canvasType is kept for the form's
    // canvas modes, which the card popups do not use.
    void Setup(const std::shared_ptr<Model::Data::ProfileInfoData>& profile, bool editable, bool isShowComment,
               int canvasType, RowBuilder rowBuilder = nullptr);
    // The profile as the form shows it now.
    std::shared_ptr<Model::Data::ProfileInfoData> GetProfile() const;
    bool IsValid() const;
    const std::vector<Engine::Handle<ProfileElementForOption>>& rows() const { return _rows; }
    Engine::Event<> onChanged;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<Model::Data::ProfileInfoData> _source;
    Engine::Handle<ProfileElementForOption> _producer, _office, _comment;
    std::vector<Engine::Handle<ProfileElementForOption>> _rows;
    bool _showComment = false;
};

class ProfileSaveButton : public CommonButton {
public:
    void SetProfileView(ProfileViewForOption* form,
                        std::function<void(std::shared_ptr<Model::Data::ProfileInfoData>)> onWillSaveProfile);
    void Refresh();

private:
    Engine::Handle<ProfileViewForOption> _form;
    std::function<void(std::shared_ptr<Model::Data::ProfileInfoData>)> _onWillSave;
    Engine::Subscription _changed;
};

} // namespace Quor
