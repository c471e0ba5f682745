#pragma once
// ProfileViewForOption: the profile form every profile screen shows. It owns the fixed rows of
// its template (one per profile item, by tag) and one option row per account entry, cloned under
// the scroll content from the option-row template (which may be a subclass of the row; the clone
// keeps that type). It fills the rows from a profile, validates them and builds a profile back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "collection/OpenCanvasType.h"
#include "collection/ProfileElementForOption.h"
#include "core/BaseScript.h"

namespace Engine {
class RectTransform;
class UiBuilder;
} // namespace Engine

namespace Quor {

class ProfileViewForOption : public BaseScript {
public:
    using ProfileInfoData = Model::Data::ProfileInfoData;
    using SnsAccountData = Model::Data::SnsAccountData;

    // The form on `area`: a vertical scroll area whose content holds the fixed rows (producer
    // name, position, three idols, user id, card id, memo) and, hidden under the form, the
    // default option-row template.
    static ProfileViewForOption& BuildTemplate(const Engine::UiBuilder& area);

    void Setup(const std::shared_ptr<ProfileInfoData>& profile, bool editable, bool isShowComment, OpenCanvasType type,
               ProfileElementForOption* optionalElementTemplate = nullptr);
    void Setup(const std::shared_ptr<ProfileInfoData>& profile, bool editable, bool isShowComment,
               const std::string& userId, const std::string& cardId, OpenCanvasType type,
               ProfileElementForOption* optionalElementTemplate = nullptr);
    std::shared_ptr<ProfileInfoData> GetData() const;
    bool ValidateFields() const;
    std::string GetIdol1Name() const;
    std::vector<std::shared_ptr<SnsAccountData>> GetOptionalDataArray() const;
    void SetReceiveFinishEditCallback(std::function<void()> callback) { _onFinishedEdit = std::move(callback); }
    void InvokeFinishedEditCallback();
    std::vector<ProfileElementForOption*> snsProfileElements() const;
    const std::vector<Engine::Handle<ProfileElementForOption>>& defaultProfileElements() const {
        return _defaultProfileElement;
    }
    // The fixed row of a tag, or null.
    ProfileElementForOption* FixedRow(QuorDefines::ProfileTag tag) const;
    void ScrollToTop();
    void AuthTwitter(const std::string& inputName, ProfileElementForOption& row);
    bool editable() const { return _editable; }

    // Template settings.
    std::vector<Engine::Handle<ProfileElementForOption>> _defaultProfileElement;
    Engine::Handle<Engine::RectTransform> _scrollViewContent;
    Engine::Handle<ProfileElementForOption> _optionalProfileElementTemplate;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void AddOption(const SnsAccountData& entry, bool haveAuth, OpenCanvasType openCanvasType);
    // A row parameter whose finished-edit callback is the form's.
    ProfileElementForOption::Param FormParam();

    std::vector<Engine::Handle<ProfileElementForOption>> _optionalProfileElements;
    std::function<void()> _onFinishedEdit;
    bool _editable = false;
};

} // namespace Quor
