#include "collection/ProfileViewForOption.h"

#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScreenTemplates.h"
#include "ui/TextInputObject.h"

namespace Quor {

using Model::Data::ProfileInfoData;
using Model::Data::SnsAccountData;
using ST = ScreenTemplates;

// ---- row

Engine::Node& ProfileElementForOption::MakeRowNode(Engine::Node& parent, const std::string& name) {
    Engine::UiBuilder row = Engine::UiBuilder(parent).Child(name);
    row.Size(1000, 70);
    return row.node();
}

void ProfileElementForOption::FillRow(Engine::Node& node, ProfileElementForOption& row) {
    Engine::UiBuilder title = Engine::UiBuilder(node).Child("Title");
    title.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Pos(0, 0).Size(300, 0);
    row._title.Reset(&ST::Label(title.node(), "Label", "", 30, ST::Ink, Engine::TextAlignment::Left));
    Engine::UiBuilder field = Engine::UiBuilder(node).Child("Text");
    field.Stretch(320, 0, 140, 0);
    auto& input = field.Add<TextInputObject>();
    input._text.Reset(&ST::Label(field.node(), "Label", "", 30, ST::Ink, Engine::TextAlignment::Left));
    CommonButton& edit = ST::Button(field.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 540, 70);
    input._button.Reset(&edit);
    Engine::Handle<TextInputObject> handle(&input);
    // Built at run time: the field's own binding ran before its button existed.
    edit.SetOnClick([handle] {
        if (auto* f = handle.get()) f->OnClickEditButton();
    });
    row.textInputContents.push_back(handle);
}

void ProfileElementForOption::Setup(const Param& param) {
    _optionalType = param.optionalType;
    if (auto* title = _title.get()) title->text(param.title);
    if (!textInputContents.empty())
        if (auto* field = textInputContents.front().get()) {
            field->text(param.textContents.empty() ? std::string() : param.textContents.front());
            field->SetEditButtonActive(param.editable);
        }
}

std::string ProfileElementForOption::text() const {
    if (textInputContents.empty()) return {};
    auto* field = textInputContents.front().get();
    return field ? field->text() : std::string();
}

void ProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_title);
    for (auto& field : textInputContents) v(field);
}

// ---- form

void ProfileViewForOption::Setup(const std::shared_ptr<ProfileInfoData>& profile, bool editable, bool isShowComment,
                                 int, RowBuilder rowBuilder) {
    for (std::size_t i = node().childCount(); i-- > 0;) Engine::Node::Destroy(node().GetChild(i));
    _rows.clear();
    _source = profile ? profile->Clone() : ProfileInfoData::GetEmptyData();
    _showComment = isShowComment;
    const auto own = [](Engine::Node& parent, const std::string& name) -> ProfileElementForOption& {
        return ProfileElementForOption::BuildRow<ProfileElementForOption>(parent, name);
    };
    auto fixed = [&](const std::string& name, const std::string& title, const std::string& text) {
        auto& row = own(node(), name);
        row.Setup({title, {text}, 0, editable});
        return Engine::Handle<ProfileElementForOption>(&row);
    };
    _producer = fixed("Producer", TextDefines::NameCard::profileProducerName(), _source->producerName.value_or(""));
    _office = fixed("Office", TextDefines::NameCard::profilePosition(), _source->officeName.value_or(""));
    if (_source->sns)
        for (const auto& entry : *_source->sns) {
            if (!entry) continue;
            const std::string name = "Sns" + std::to_string(entry->typeId);
            ProfileElementForOption& row = rowBuilder ? rowBuilder(node(), name) : own(node(), name);
            row.Setup({QuorFilterTypeExtensions::ToDisplayString(entry->detailProfileType()),
                       {entry->account.value_or("")},
                       entry->typeId,
                       editable});
            _rows.emplace_back(&row);
        }
    _comment = {};
    if (isShowComment) _comment = fixed("Comment", "メモ", _source->comment.value_or(""));
    // Every accepted edit tells the owner (the save button's validation).
    Engine::Handle<ProfileViewForOption> self(this);
    auto listen = [self](ProfileElementForOption* row) {
        if (!row) return;
        for (auto& field : row->textInputContents)
            if (auto* f = field.get())
                f->SetFinishedEditCallback([self] {
                    if (auto* form = self.get()) form->onChanged.Invoke();
                });
    };
    listen(_producer.get());
    listen(_office.get());
    listen(_comment.get());
    for (auto& row : _rows) listen(row.get());
}

std::shared_ptr<ProfileInfoData> ProfileViewForOption::GetProfile() const {
    auto profile = _source ? _source->Clone() : ProfileInfoData::GetEmptyData();
    if (auto* row = _producer.get()) profile->producerName = row->text();
    if (auto* row = _office.get()) profile->officeName = row->text();
    if (auto* row = _comment.get()) profile->comment = row->text();
    std::vector<std::shared_ptr<SnsAccountData>> entries;
    for (const auto& handle : _rows)
        if (auto* row = handle.get()) {
            // Kinds left empty are not entries of the card.
            if (row->text().empty()) continue;
            auto entry = std::make_shared<SnsAccountData>();
            entry->typeId = row->optionalType();
            entry->account = row->text();
            entries.push_back(entry);
        }
    profile->sns = entries;
    return profile;
}

bool ProfileViewForOption::IsValid() const {
    // The producer name is the one field a card cannot go without.
    auto* row = _producer.get();
    return row && !row->text().empty();
}

void ProfileViewForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_producer);
    v(_office);
    v(_comment);
    for (auto& row : _rows) v(row);
}

// ---- save button

void ProfileSaveButton::SetProfileView(ProfileViewForOption* form,
                                       std::function<void(std::shared_ptr<ProfileInfoData>)> onWillSaveProfile) {
    _form.Reset(form);
    _onWillSave = std::move(onWillSaveProfile);
    Engine::Handle<ProfileSaveButton> self(this);
    if (form)
        _changed = form->onChanged.Subscribe([self] {
            if (auto* button = self.get()) button->Refresh();
        });
    SetOnClick([self] {
        auto* button = self.get();
        if (!button) return;
        auto* f = button->_form.get();
        if (f && f->IsValid() && button->_onWillSave) button->_onWillSave(f->GetProfile());
    });
    Refresh();
}

void ProfileSaveButton::Refresh() {
    auto* form = _form.get();
    SetButtonEnable(form && form->IsValid());
}

} // namespace Quor
