/*
 * Joins a group mark, a button and a selection mark into one tab. UpdateGroupListItem recolours
 * from the index that SetupGroupListItem stored in the GroupIcon, so the setup comes first.
 */
#include "exchange/GroupItem.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "exchange/GroupIcon.h"
#include "ui/CommonButton.h"

void GroupItem::SetupGroupListItem(int index, std::function<void()> onClick) {
    if (auto* icon = _groupIcon.get()) icon->SetupGroupIcon(index);
    if (auto* button = _button.get()) button->SetOnClick(std::move(onClick));
}

void GroupItem::UpdateGroupListItem(bool isSelected) {
    _isSelected = isSelected;
    if (auto* mark = _selectedImage.get()) mark->SetActive(isSelected);
    GroupIcon* icon = _groupIcon.get();
    if (!icon) return;
    if (isSelected) {
        if (auto* image = icon->_iconImage.get()) image->color(_activeColor);
        if (auto* label = icon->_groupText.get())
            label->color(icon->isManagementUser() ? _activeColor : Engine::Color::white());
        return;
    }
    // This restores the label's text and colour and the icon's visibility, but not the icon's
    // colour, which the next line sets.
    icon->DefaultGroupIcon();
    if (auto* image = icon->_iconImage.get()) image->color(_defaultColor);
}

void GroupItem::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_groupIcon);
    v(_button);
    v(_selectedImage);
}
