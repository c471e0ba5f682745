/*
 * Builds the profile form, fills it from a profile and reads it back. BuildTemplate lays out the
 * scroll area, stamps each fixed row with a tag and prepares one inactive option row. Setup then
 * works by tag: it fills or hides the fixed rows, destroys the old option rows and clones a new
 * one per account entry. GetData and ValidateFields read the live rows rather than the profile
 * that was passed in, so they reflect what the user has typed. Rows call back through handles to
 * the form, and edits end in the one callback stored in _onFinishedEdit.
 */
#include "collection/ProfileViewForOption.h"

#include "collection/CollectionHooks.h"
#include "collection/TextInputObject_ForProfile.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScrollViewTemplate.h"

namespace Quor {

using Tag = QuorDefines::ProfileTag;
using Model::Data::DetailProfileType;
using Model::Data::SnsAccountDataHelper;

namespace {

// The Idol row has this many text inputs; the other fixed rows have one each.
constexpr int IdolInputs = 3;

} // namespace

ProfileViewForOption& ProfileViewForOption::BuildTemplate(const Engine::UiBuilder& area) {
    area.Add<Engine::Image>().color({1, 1, 1, 0});
    Engine::UiBuilder content = area.Child("Content");
    // Anchored across the top edge with a top-left pivot, so the content grows downwards as rows
    // are added.
    content.Anchors({0, 1}, {1, 1}).Pivot({0, 1}).Size(0, 0);
    auto& layout = content.Add<Engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.childForceExpandHeight = false;
    layout.childForceExpandWidth = false;
    // The content starts with no height of its own. The fitter takes the height from the layout
    // group's rows, which gives the ScrollRect something to scroll.
    auto& fitter = content.Add<Engine::ContentSizeFitter>();
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = area.Add<Engine::ScrollRect>();
    scroll.content(&content.rect());
    scroll.horizontal(false);
    scroll.movementType(Engine::MovementType::Clamped);
    auto& form = area.Add<ProfileViewForOption>();
    form._scrollViewContent.Reset(&content.rect());
    const std::pair<const char*, Tag> fixed[] = {
        {"ProducerName", Tag::ProducerName},
        {"Position", Tag::Position},
        {"Idol", Tag::Idol},
        {"UserId", Tag::UserId},
        {"CardId", Tag::CardId},
        {"Memo", Tag::Memo},
    };
    for (const auto& [name, tag] : fixed) {
        Engine::Node& node = Engine::Node::Create(name, &content.node());
        const int inputs = tag == Tag::Idol ? IdolInputs : 1;
        auto& row = ProfileElementForOption::BuildTemplate<ProfileElementForOption>(node, inputs);
        // The tag is what identifies a fixed row later: Setup, GetData and FixedRow compare tags
        // and do not rely on the position in the list. A row added to the table above also needs a
        // case in Setup, or the default branch hides it.
        row._templateTag = tag;
        form._defaultProfileElement.emplace_back(&row);
    }
    // The template hangs under the area and not under the content, so the vertical layout gives it
    // no space between the real rows. It stays inactive; AddOption activates the clones.
    Engine::Node& option = Engine::Node::Create("OptionTemplate", &area.node());
    form._optionalProfileElementTemplate.Reset(
        &ProfileElementForOption::BuildTemplate<ProfileElementForOption>(option, 1, true));
    option.SetActive(false);
    return form;
}

ProfileElementForOption* ProfileViewForOption::FixedRow(Tag tag) const {
    for (const auto& handle : _defaultProfileElement)
        if (auto* row = handle.get(); row && row->_templateTag == tag) return row;
    return nullptr;
}

void ProfileViewForOption::Setup(const std::shared_ptr<ProfileInfoData>& profile, bool editable, bool isShowComment,
                                 OpenCanvasType type, ProfileElementForOption* optionalElementTemplate) {
    Setup(profile, editable, isShowComment, "", "", type, optionalElementTemplate);
}

// The callback holds a handle instead of a raw pointer, so a row that finishes an edit after the
// form is gone does nothing. It looks up _onFinishedEdit only when it runs, so a callback set
// after Setup is used as well.
ProfileElementForOption::Param ProfileViewForOption::FormParam() {
    Engine::Handle<ProfileViewForOption> self(this);
    ProfileElementForOption::Param param;
    param.onFinishedEdit = [self] {
        if (auto* form = self.get()) form->InvokeFinishedEditCallback();
    };
    return param;
}

// Can be called repeatedly: fixed rows are filled again in place, while option rows are rebuilt
// from scratch. A null profile is replaced by the empty data.
void ProfileViewForOption::Setup(const std::shared_ptr<ProfileInfoData>& profile, bool editable, bool isShowComment,
                                 const std::string& userId, const std::string& cardId, OpenCanvasType type,
                                 ProfileElementForOption* optionalElementTemplate) {
    // Stored before the option rows are made, because AddOption reads _editable and does not
    // receive the flag as an argument.
    _editable = editable;
    const ProfileInfoData& source = profile ? *profile : *ProfileInfoData::GetEmptyData();
    for (const auto& handle : _defaultProfileElement) {
        auto* row = handle.get();
        if (!row) continue;
        ProfileElementForOption::Param param = FormParam();
        param.tag = row->_templateTag;
        param.title = QuorDefines::ToTitleString(param.tag);
        param.editable = editable;
        bool shown = true;
        switch (param.tag) {
        case Tag::ProducerName:
            param.textContents = {source.producerName.value_or("")};
            param.isRequire = true;
            break;
        case Tag::Position: param.textContents = {source.officeName.value_or("")}; break;
        case Tag::Idol:
            param.textContents = source.IdolNames();
            param.isRequire = true;
            param.openCanvasType = type;
            break;
        case Tag::Memo:
            shown = isShowComment;
            param.textContents = {source.comment.value_or("")};
            break;
        case Tag::UserId:
        case Tag::CardId: {
            const std::string& value = param.tag == Tag::UserId ? userId : cardId;
            // An id row appears only when its id was given, and it is read-only even on an
            // editable form.
            shown = !value.empty();
            param.textContents = {value};
            param.editable = false;
            break;
        }
        default: shown = false; break;
        }
        row->node().SetActive(shown);
        if (shown) row->Setup(param);
    }
    // Has to happen before AddOption clones the template. Passing null keeps the template already
    // in place, and a replacement stays in force for later calls too.
    if (optionalElementTemplate) _optionalProfileElementTemplate.Reset(optionalElementTemplate);
    // Removes the previous call's clones; without this a second Setup would show each account
    // twice.
    for (const auto& handle : _optionalProfileElements)
        if (auto* row = handle.get()) Engine::Node::Destroy(row->node());
    _optionalProfileElements.clear();
    // A missing list or a null entry adds no row. An entry that already carries a non-blank
    // account counts as authorised, so a stored Twitter name passes ValidateFields without a new
    // authorisation.
    if (source.sns)
        for (const auto& entry : *source.sns)
            if (entry) AddOption(*entry, !ProfileElementForOption::IsBlank(entry->account.value_or("")), type);
}

// Clones the option template under the scroll content and sets the clone up from one account
// entry. Without a live template or content the entry gets no row, and GetOptionalDataArray will
// then not return it either.
void ProfileViewForOption::AddOption(const SnsAccountData& entry, bool haveAuth, OpenCanvasType openCanvasType) {
    auto* templ = _optionalProfileElementTemplate.get();
    auto* content = _scrollViewContent.get();
    if (!templ || !content) return;
    Engine::Node& made = node().scene().Instantiate(templ->node(), &content->node());
    // The default template is inactive, so its clone has to be switched on.
    made.SetActive(true);
    auto* row = made.GetComponent<ProfileElementForOption>();
    if (!row) return;
    Engine::Handle<ProfileViewForOption> self(this);
    ProfileElementForOption::Param param = FormParam();
    param.title = SnsAccountDataHelper::GetName(entry.typeId);
    param.textContents = {entry.account.value_or("")};
    // Twitter is the one type that needs authorisation; accounts of other types are accepted as
    // typed.
    param.isAuth = entry.detailProfileType() == DetailProfileType::Twitter;
    param.haveAuth = haveAuth;
    param.tag = Tag::Option;
    param.openCanvasType = openCanvasType;
    param.editable = _editable;
    param.optionalType = entry.detailProfileType();
    param.authTwitter = [self](const std::string& inputName, ProfileElementForOption& target) {
        if (auto* form = self.get()) form->AuthTwitter(inputName, target);
    };
    row->Setup(param);
    _optionalProfileElements.emplace_back(row);
}

void ProfileViewForOption::AuthTwitter(const std::string&, ProfileElementForOption& row) {
    Engine::Handle<ProfileViewForOption> self(this);
    Engine::Handle<ProfileElementForOption> target(&row);
    // The answer arrives through a callback, and by then the form may be closed or a new Setup may
    // have destroyed the row. Both are therefore held by handle and checked again before use.
    CollectionHooks::hooks().getTwitterAccount(
        [self, target](const std::optional<std::string>& userId, const std::optional<std::string>& screenName) {
            auto* form = self.get();
            auto* authorised = target.get();
            // A failed or abandoned authorisation leaves the row as it was.
            if (!form || !authorised || !userId) return;
            authorised->SetText(screenName.value_or(""));
            authorised->haveAuth(true);
            form->InvokeFinishedEditCallback();
        });
}

void ProfileViewForOption::InvokeFinishedEditCallback() {
    // Calls a local copy, so the callback may replace or clear _onFinishedEdit while it is
    // running.
    if (auto callback = _onFinishedEdit) callback();
}

// Builds a new profile from the rows and leaves the one given to Setup unchanged. The UserId and
// CardId rows are display only and fall into the default case, so the ids are not part of the
// result.
std::shared_ptr<Model::Data::ProfileInfoData> ProfileViewForOption::GetData() const {
    auto profile = std::make_shared<ProfileInfoData>();
    for (const auto& handle : _defaultProfileElement) {
        auto* row = handle.get();
        if (!row) continue;
        switch (row->_templateTag) {
        case Tag::ProducerName: profile->producerName = row->firstText(); break;
        case Tag::Position: profile->officeName = row->firstText(); break;
        case Tag::Idol: {
            std::vector<std::optional<std::string>> names;
            // Empty inputs are dropped and later names move up: inputs "A", "", "C" give the names
            // A, C.
            for (const auto& text : row->texts())
                if (!text.empty()) names.emplace_back(text);
            profile->IdolNames(names);
            break;
        }
        case Tag::Memo: profile->comment = row->firstText(); break;
        default: break;
        }
    }
    profile->sns = Model::Data::RecordList<SnsAccountData>(GetOptionalDataArray());
    return profile;
}

// Turns the option rows back into account entries in row order. Rows with a blank account are left
// out, so clearing the text of a row removes that account from the result.
std::vector<std::shared_ptr<Model::Data::SnsAccountData>> ProfileViewForOption::GetOptionalDataArray() const {
    std::vector<std::shared_ptr<SnsAccountData>> entries;
    for (const auto& handle : _optionalProfileElements) {
        auto* row = handle.get();
        if (!row || ProfileElementForOption::IsBlank(row->firstText())) continue;
        auto entry = std::make_shared<SnsAccountData>();
        // The enumerator's numeric value is written as the type id, so renumbering
        // DetailProfileType would change the data produced here.
        entry->typeId = static_cast<std::int32_t>(row->optionalType());
        entry->account = row->firstText();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Fails on a required fixed row without content, or on an option row that needs authorisation, has
// content and is not authorised. For example, a Twitter row with a typed name and haveAuth false
// fails, while the same row without content passes.
bool ProfileViewForOption::ValidateFields() const {
    for (const auto& handle : _defaultProfileElement)
        if (auto* row = handle.get(); row && row->isRequire() && !row->hasContent()) return false;
    for (const auto& handle : _optionalProfileElements)
        if (auto* row = handle.get(); row && row->isAuth() && !row->haveAuth() && row->hasContent()) return false;
    return true;
}

std::string ProfileViewForOption::GetIdol1Name() const {
    auto* row = FixedRow(Tag::Idol);
    return row ? row->firstText() : std::string();
}

// The pointers are not owning: the next Setup destroys these rows, so callers should not keep them
// beyond it.
std::vector<ProfileElementForOption*> ProfileViewForOption::snsProfileElements() const {
    std::vector<ProfileElementForOption*> rows;
    for (const auto& handle : _optionalProfileElements)
        if (auto* row = handle.get()) rows.push_back(row);
    return rows;
}

void ProfileViewForOption::ScrollToTop() {
    auto* content = _scrollViewContent.get();
    if (!content) return;
    Engine::Vector3 at = content->localPosition();
    at.y = 0;
    content->localPosition(at);
}

// Hands over every handle the form holds, including the option rows made at run time. A new handle
// member has to be added here, or the visitor will not see it.
void ProfileViewForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    for (auto& row : _defaultProfileElement) v(row);
    v(_scrollViewContent);
    v(_optionalProfileElementTemplate);
    for (auto& row : _optionalProfileElements) v(row);
}

} // namespace Quor
