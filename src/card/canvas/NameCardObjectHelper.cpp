/*
 * Builds canvas objects from their records in a fixed order: the type picks a builder, the builder
 * makes a bare object on a new node, and the record is then applied to it under the parent.
 * Pictures, knobs, sibling index and the icon of an option text follow, since they need the
 * finished object. Icon templates are collected beforehand and passed in; they are shared records,
 * and building an icon writes to the first of them. Most failures give null or leave out the one
 * step, so a caller must expect null.
 */
#include "card/canvas/NameCardObjectHelper.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/RichTextExtensions.h"
#include "card/canvas/TextObject.h"
#include "core/QuorDefines.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"

#include <algorithm>
#include <cstring>

namespace Quor {

namespace {
// Gives the builders of the different classes one common signature, so that the table can hold
// them as plain function pointers.
template <class Kind>
ObjectBase& BuildKind(Engine::Node& root) {
    return Kind::BuildTemplate(root);
}

void HideKnobs(ObjectBase& object) {
    if (FreeTransformUI* knobs = object.freeTransform()) knobs->Hide();
}
} // namespace

const NameCardObjectHelper::Prototypes& NameCardObjectHelper::DefaultPrototypes() {
    static const Prototypes prototypes{
        {TextObject::ClassName, &BuildKind<TextObject>},
        {VerticalTextObject::ClassName, &BuildKind<VerticalTextObject>},
        {CommonMaterialObject::ClassName, &BuildKind<CommonMaterialObject>},
        {IdolMaterialObject::ClassName, &BuildKind<IdolMaterialObject>},
        {RawImageObject::ClassName, &BuildKind<RawImageObject>},
    };
    return prototypes;
}

// The result shares the records with the input and doesn't copy them, so a later change to a
// template also shows in the side's own list. A null list gives an empty result.
NameCardObjectHelper::Records NameCardObjectHelper::GetOptionProfileRelative(const Records* records) {
    Records found;
    if (!records) return found;
    for (const auto& r : *records)
        if (r && r->GetBoolValue(MaterialObjectBase::MaterialObjectKey::is_op_profile_relative, false) &&
            !r->GetStringValue(MaterialObjectBase::MaterialObjectKey::common_material_key, "").empty())
            found.push_back(r);
    return found;
}

ObjectBase* NameCardObjectHelper::GenerateFromRefObject(const std::string& className, const Prototypes& prototypes) {
    for (const auto& prototype : prototypes) {
        if (className != prototype.className) continue;
        // The node is created only after a match, so an unknown class name leaves no empty node
        // behind. The names are compared by their text.
        Engine::Node& root = Engine::Node::Create(className);
        return &prototype.build(root);
    }
    return nullptr;
}

ObjectBase* NameCardObjectHelper::GenerateObject(const std::shared_ptr<Record>& record, Engine::Node& parent,
                                                 const Prototypes& prototypes, const UniqueData* uniqueData,
                                                 std::optional<int> layerIndex, const Records* optionProfileRelative) {
    if (!record) return nullptr;
    // Icon templates are no objects of their own.
    if (record->GetBoolValue(MaterialObjectBase::MaterialObjectKey::is_op_profile_relative, false)) return nullptr;
    const std::string type = record->GetStringValue(ObjectBase::ObjectBaseKey::type, "");
    if (type.empty()) return nullptr;
    ObjectBase* object = GenerateFromRefObject(type, prototypes);
    if (!object) return nullptr;
    object->Generate(record, &parent);

    // The record holds only a key for its picture; the bytes are looked up in the card's unique
    // data. Without a key or that data, the image stays as Generate made it.
    if (auto* image = dynamic_cast<ImageBaseObject*>(object); image && !image->rawTexture().empty() && uniqueData) {
        const std::string key = image->rawTexture();
        auto entry =
            std::find_if(uniqueData->begin(), uniqueData->end(), [&](const auto& u) { return u && u->key == key; });
        // An entry without bytes is treated like a missing one and never reaches the decoder.
        if (entry != uniqueData->end() && !(*entry)->data.empty()) {
            try {
                auto texture = Engine::Render::ToTexture(Engine::Render::PngCodec::Decode((*entry)->data));
                texture->wrapMode(Engine::TextureWrapMode::Clamp);
                image->SetTexture(texture, key);
            } catch (const std::exception&) {
                // A damaged picture leaves the object as its record made it.
            }
        }
    }
    HideKnobs(*object);
    // Without an index the object stays where Generate put it.
    if (layerIndex) object->node().siblingIndex(*layerIndex);

    auto* text = dynamic_cast<TextObject*>(object);
    // An icon needs all of these: a template, the option tag, some text, and an icon key on the
    // text. It is built after the text has been placed, because its position is worked out from
    // the text's rectangle.
    if (optionProfileRelative && !optionProfileRelative->empty() && text &&
        text->profileTag() == static_cast<int>(QuorDefines::ProfileTag::Option) && !text->text().empty() &&
        !text->opProfileRelativeIcon().empty())
        SettingOptionProfileIcon(parent, prototypes, layerIndex, *optionProfileRelative, *text);

    if (object->isMasterEditable())
        if (FreeTransformUI* knobs = object->freeTransform()) {
            knobs->UsePreserveAspect(true);
            knobs->TwitterMode(); // the restricted mode: no rotate knob
        }
    return object;
}

ObjectBase* NameCardObjectHelper::SettingOptionProfileIcon(Engine::Node& parent, const Prototypes& prototypes,
                                                           std::optional<int> layerIndex,
                                                           const Records& optionProfileRelative,
                                                           TextObject& textObject) {
    // Only the first template is used, however many were collected.
    if (optionProfileRelative.empty() || !optionProfileRelative.front()) return nullptr;
    // The template record is changed in place, once per account text.
    Record& iconTemplate = *optionProfileRelative.front();
    iconTemplate.SetStringValue(MaterialObjectBase::MaterialObjectKey::common_material_key,
                                textObject.opProfileRelativeIcon());
    // GenerateObject can't be used here, as it returns null for any record marked as an icon
    // template.
    ObjectBase* icon = GenerateFromRefObject(CommonMaterialObject::ClassName, prototypes);
    if (!icon) return nullptr;
    icon->Generate(optionProfileRelative.front(), &parent);
    // Every icon of a side comes from the same template record, so each is given a reference key
    // of its own.
    icon->objectRefKey(ObjectBase::NewObjectRefKey());

    const float w = icon->rectTransform().rect().width;
    const Engine::Vector3 at = textObject.rectTransform().localPosition();
    const float b = textObject.rectTransform().rect().width;
    const int alignment = textObject.textMesh() ? textObject.textMesh()->alignmentOptions() : 0;
    // The x coordinate where the visible text starts, not where its box starts. With a text at x
    // 100, a box 200 wide and text 120 wide, it is 0 for left alignment, 80 for right and 40 for
    // centred.
    float begin = 0;
    if (RichTextExtensions::IsLeftAligned(alignment)) {
        begin = at.x - b / 2;
    } else {
        // The measured text width matters only when the text isn't left aligned. Without a mesh it
        // counts as 0.
        const float t =
            textObject.textMesh() ? RichTextUiExtension::CalculateTextSize(*textObject.textMesh(), true).x : 0;
        begin = RichTextExtensions::IsRightAligned(alignment) ? at.x + b / 2 - t : at.x - t / 2;
    }
    // Puts the icon's centre half its width plus the gap before the text. An icon 40 wide and a
    // start of 0 give -45.
    icon->rectTransform().localPosition({begin - w / 2 - IconGap, at.y, at.z});
    HideKnobs(*icon);
    // The icon is given the same index as its text, which was placed before it.
    if (layerIndex) icon->node().siblingIndex(*layerIndex);
    return icon;
}

} // namespace Quor
